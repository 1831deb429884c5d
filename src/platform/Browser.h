#pragma once

#include <QUrl>

#include <functional>

namespace Browser {

/// Shows a web page to the teacher; false when no browser could be started.
using Opener = std::function<bool(const QUrl &)>;

/// The `Opener` of the desktop's own browser.
bool open(const QUrl &url);

}
