/*
 * Starts the program: it claims the single running instance, builds the application object, wires
 * up the signals that end or wake it, and runs the event loop.
 */
#include "app/SingleInstance.h"
#include "app/TerminationSignals.h"
#include "app/TrevaluneApp.h"
#include "core/Files.h"
#include "platform/Wakeup.h"
#include "ui/Platform.h"
#include "ui/Theme.h"

#include <QApplication>

namespace {

int run(QApplication &application)
{
    QApplication::setApplicationName("Trevalune");
    // Names the desktop entry, through which the desktop shows the program's icon and name.
    QApplication::setDesktopFileName("trevalune");
    const LaunchOptions options = LaunchOptions::parse(QApplication::arguments().mid(1));

    SingleInstance instance(Files::dataFolder());
    // Comes before any window or preference is set up: when another instance takes the files, this
    // process has nothing left to do.
    if (instance.claimOrHandOver(options.files) == SingleInstance::Outcome::HandedOver)
        return 0;

    Theme::install();
    QApplication::setWindowIcon(Platform::appIcon());
    // Closing the last window does not end the loop; the finished signal does.
    QApplication::setQuitOnLastWindowClosed(false);

    Preferences preferences;
    TrevaluneApp app(options, preferences);
    const TerminationSignals termination;
    QObject::connect(&instance, &SingleInstance::relaunched, &app, &TrevaluneApp::present);
    QObject::connect(&termination, &TerminationSignals::received, &app, &TrevaluneApp::terminate);
    QObject::connect(&application, &QApplication::commitDataRequest, &app, &TrevaluneApp::secureDocuments);
    QObject::connect(&app, &TrevaluneApp::finished, [] { QApplication::exit(); });
    // Called once the connections stand, so that signals sent during the start find their
    // receivers.
    app.start();
    return QApplication::exec();
}

}

int main(int argc, char **argv)
{
    const auto application = Platform::makeApplication(argc, argv);
    // The locals of run() are destroyed on return, while the QApplication still exists.
    const int status = run(*application);
    // What the application cancelled as it went still has to unwind.
    resumeScheduledCoroutines();
    return status;
}
