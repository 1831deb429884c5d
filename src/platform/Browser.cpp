#include "platform/Browser.h"

#include <QDesktopServices>

bool Browser::open(const QUrl &url)
{
    // Qt logs an address that it cannot open, and that of a sign-in may hold an ID token.
    const QtMessageHandler former =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    const bool isOpen = QDesktopServices::openUrl(url);
    qInstallMessageHandler(former);
    return isOpen;
}
