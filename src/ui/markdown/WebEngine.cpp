#include "ui/markdown/WebEngine.h"

#include <QLoggingCategory>
#include <QQuickRenderControl>
#include <QQuickWindow>
#include <QWebEngineProfile>

#include <unistd.h>

#include <mutex>

namespace {

constexpr auto flagsVariable = "QTWEBENGINE_CHROMIUM_FLAGS";

void launch()
{
    QLoggingCategory::setFilterRules("qt.webenginecontext.info=false");
    // Pages of text need no graphics card, and without one a window is not recreated when it gains a web view.
    QQuickWindow::setSceneGraphBackend("software");
    // Registers the scene graph's clean-up now, so that it runs after that of any view: the reverse crashes at exit.
    const QQuickRenderControl sceneGraph;

    QByteArray flags = "--disable-gpu ";
    // The engine refuses to run as root inside its sandbox.
    if (geteuid() == 0)
        flags += "--no-sandbox ";

    const QByteArray userFlags = qgetenv(flagsVariable);
    qputenv(flagsVariable, flags + userFlags);
    QWebEngineProfile::defaultProfile();
    // The programs that we start later must not inherit our flags.
    qputenv(flagsVariable, userFlags);
}

}

void WebEngine::start()
{
    static std::once_flag once;
    std::call_once(once, launch);
}
