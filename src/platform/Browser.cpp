#include "platform/Browser.h"

#include <QDesktopServices>

bool Browser::open(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
