#include "ui/markdown/WebEngine.h"

#include <QQuickWindow>
#include <QWebEngineProfile>

#include <unistd.h>

namespace {

constexpr auto flagsVariable = "QTWEBENGINE_CHROMIUM_FLAGS";

bool launch()
{
    // Pages of text need no graphics card, and without one a window is not recreated when it gains a web view.
    QQuickWindow::setSceneGraphBackend("software");
    QByteArray flags = "--disable-gpu ";
    // The engine refuses to run as root inside its sandbox.
    if (geteuid() == 0)
        flags += "--no-sandbox ";

    const QByteArray userFlags = qgetenv(flagsVariable);
    qputenv(flagsVariable, flags + userFlags);
    QWebEngineProfile::defaultProfile();
    // The programs that we start later must not inherit our flags.
    qputenv(flagsVariable, userFlags);
    return true;
}

}

bool WebEngine::start()
{
    static const bool running = launch();
    return running;
}
