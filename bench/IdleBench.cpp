#include "Measure.h"
#include "app/TrevaluneApp.h"
#include "document/ScenarioFolder.h"
#include "site/account/SiteAccountModel.h"
#include "site/sync/SiteSyncWorkspace.h"
#include "support/Awaiting.h"
#include "support/DocumentTesting.h"
#include "support/MemorySecretStore.h"
#include "support/SampleScenarios.h"
#include "support/ScratchFolder.h"
#include "support/StandInSite.h"
#include "ui/Platform.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QTimer>

#include <unistd.h>

#include <numeric>

using namespace std::chrono_literals;

namespace {

/// With this option and a window's name, the benchmark measures that window alone.
constexpr auto windowOption = "--window";
/// Long enough for the web engine to start, typeset and fall quiet.
constexpr std::chrono::milliseconds settling = 10s;
constexpr std::chrono::milliseconds watching = 30s;

/// The processor time of a process, in milliseconds, counted in the kernel's ticks.
double tickedMilliseconds(const QString &process)
{
    QFile stat("/proc/" + process + "/stat");
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // The command's name, in parentheses, may hold spaces: the fields are counted after it.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const qint64 ticks = fields.value(11).toLongLong() + fields.value(12).toLongLong();
    return double(ticks) * 1000 / double(sysconf(_SC_CLK_TCK));
}

/// The processor time of each thread of these processes, in milliseconds, to the nanosecond.
QHash<QString, double> threadMilliseconds(const QStringList &processes)
{
    QHash<QString, double> times;
    for (const QString &process : processes) {
        const QDir threads("/proc/" + process + "/task");
        for (const QString &thread : threads.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile schedule(threads.filePath(thread + "/schedstat"));
            if (schedule.open(QIODevice::ReadOnly))
                times.insert(thread, schedule.readAll().split(' ').value(0).toDouble() / 1e6);
        }
    }
    return times;
}

/// Runs the event loop alone: a wait that polls would be measured with the windows.
void idleFor(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

void chooseMenuItem(const QString &item)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *main = qobject_cast<QMainWindow *>(window);
        if (!main || !main->isVisible())
            continue;
        for (QAction *menu : main->menuBar()->actions()) {
            for (QAction *action : menu->menu()->actions()) {
                if (action->text() == item) {
                    action->trigger();
                    return;
                }
            }
        }
    }
    qFatal("No menu item %s", qUtf8Printable(item));
}

/// Leaves the windows alone for a while, then measures what they use while nothing happens: the application's
/// process and the web engine's, in the kernel's ticks as `top` counts them, and thread by thread to the nanosecond.
void watchIdle(const QString &window)
{
    idleFor(settling);
    const QStringList family = QStringList("self") + Measure::descendants("self");
    const auto ticked = [&family] {
        return std::accumulate(family.begin(), family.end(), 0.0,
                               [](double sum, const QString &process) { return sum + tickedMilliseconds(process); });
    };
    const double tickedBefore = ticked();
    const QHash<QString, double> before = threadMilliseconds(family);
    idleFor(watching);
    const QHash<QString, double> after = threadMilliseconds(family);
    double precise = 0;
    for (auto thread = before.begin(); thread != before.end(); ++thread)
        precise += after.value(thread.key(), thread.value()) - thread.value();

    const double perTenSeconds = 10'000.0 / double(watching.count());
    Measure::printTime(QString("%1: in ticks, %2 processes").arg(window).arg(family.size()),
                       (ticked() - tickedBefore) * perTenSeconds);
    Measure::printBeside(window + ": idle, all processes", precise * perTenSeconds, 0, "ms per 10 s");
}

void idleWindow(const QString &window)
{
    const ScratchFolder folder;
    const ScratchFolder settings;
    Preferences preferences(settings.path("preferences.conf"));
    preferences.setValue(ScenarioFolder::preferenceKey, folder.path());

    LoopbackServer server;
    StandInSite site(server);
    MemorySecretStore keyring;
    server.beTrusted();
    site.addUser("claire", "claire@college.example");
    const SiteOAuthConfiguration configuration{site.issuer(), site.options().accessPrefix,
                                               site.options().refreshPrefix};
    const Browser::Opener browser = site.browser("claire");

    QStringList files;
    if (window == "editor")
        files << folder.write("Leçon.json", fileOf(SampleScenarios::lesson()));
    TrevaluneApp app(
        LaunchOptions::parse(files), preferences,
        [&browser](const QUrl &page) { return page.path() == "/profile.php" || browser(page); },
        SiteSearchEngine::shared(), AccountSite{configuration, &keyring});
    app.start();
    if (window == "help")
        chooseMenuItem("Aide de Trevalune");
    // Signed in, with a scenario on the site: the account window lists it, and its editor tells the site of
    // its presence.
    if (window == "account" || window == "site scenario") {
        resultOf(app.account().load());
        resultOf(std::move(*app.account().connect()));
        SiteSyncWorkspace &workspace = *app.account().workspace();
        const QUuid id = workspace.addLocal(SampleScenarios::lesson()).id;
        resultOf(workspace.synchronize(id));
        if (window == "account")
            chooseMenuItem("Mon compte et mes scénarios…");
        else
            app.documents().open(workspace.workingFile(id));
    }
    watchIdle(window);
}

}

int main(int argc, char **argv)
{
    const auto application = Platform::makeApplication(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == windowOption) {
        try {
            idleWindow(arguments[2]);
            return 0;
        } catch (const std::exception &failure) {
            qCritical("%s: %s", qPrintable(arguments[2]), failure.what());
            return 1;
        }
    }
    // Each window in a process of its own, so that none is measured with what another left running.
    for (const QString window : {"launch", "editor", "account", "site scenario", "help"})
        QProcess::execute(QApplication::applicationFilePath(), {windowOption, window});
}
