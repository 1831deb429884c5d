/*
 * Times how long the program takes to show its first window, and how long a key typed in the title
 * takes to be handled in small and large documents. For the launch, this executable starts itself
 * with an option that shows a bare window, in turn with the real program, and compares the two.
 * Both are timed from outside, by watching the screen for the canvas colour. Typing is measured
 * afterwards, inside this process.
 */
#include "Measure.h"
#include "app/TrevaluneApp.h"
#include "app/editor/BoardHeader.h"
#include "app/editor/EditorView.h"
#include "support/SampleScenarios.h"
#include "support/ScratchFolder.h"
#include "ui/Platform.h"
#include "ui/StudioField.h"
#include "ui/StudioStyle.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QScreen>
#include <QTest>

namespace {

/// With this option the benchmark is the empty window that the launch is compared to, and so has its libraries.
constexpr auto emptyWindowOption = "--empty-window";
constexpr int launchRounds = 9;
constexpr int patienceMilliseconds = 30'000;

QColor canvasColor()
{
    return StudioStyle::canvas(Theme::palette(Theme::Scheme::Light));
}

int showEmptyWindow()
{
    QWidget window;
    // The watcher knows a window by this colour alone, so the bare window has to be filled with it
    // too.
    window.setPalette(QPalette(canvasColor(), canvasColor()));
    window.resize(940, 588);
    window.show();
    return QApplication::exec();
}

/// Looks at the screen itself, along a line that crosses any window in its middle.
bool isWindowPainted()
{
    QScreen *screen = QApplication::primaryScreen();
    // A width of -1 reaches to the right edge of the screen, which gives one row of pixels at half
    // height.
    const QImage line = screen->grabWindow(0, 0, screen->size().height() / 2, -1, 1).toImage();
    for (int x = 0; x < line.width(); ++x) {
        // One exact match is enough, so nothing else on that row may have this colour while the
        // benchmark runs.
        if (line.pixel(x, 0) == canvasColor().rgb())
            return true;
    }
    return false;
}

void watchScreenUntil(bool painted)
{
    for (const QDeadlineTimer deadline(patienceMilliseconds); isWindowPainted() != painted; QTest::qSleep(1)) {
        if (deadline.hasExpired())
            qFatal("The window never came or never went");
    }
}

// The kernel writes a space after each process number, so "812 813 " counts as 2. A process that
// is already gone counts as 0.
qsizetype childCount(qint64 process)
{
    QFile children(QString("/proc/%1/task/%1/children").arg(process));
    return children.open(QIODevice::ReadOnly) ? children.readAll().count(' ') : 0;
}

struct Launch
{
    double milliseconds = INFINITY;
    qsizetype children = 0;

    void measure(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        process.start(program, arguments);
        watchScreenUntil(true);
        milliseconds = std::min(milliseconds, double(timer.nsecsElapsed()) / 1e6);
        // Counted before the kill, because the entry in /proc disappears with the process.
        children = std::max(children, childCount(process.processId()));
        process.kill();
        process.waitForFinished();
        // A window still on screen would end the next timing at once.
        watchScreenUntil(false);
    }
};

void launching()
{
    Launch empty;
    Launch ours;
    for (int round = 0; round < launchRounds; ++round) {
        empty.measure(QApplication::applicationFilePath(), {emptyWindowOption});
        ours.measure(QApplication::applicationDirPath() + "/trevalune", {});
    }
    Measure::printTime("launch to a painted empty window", empty.milliseconds);
    Measure::printTime("launch to the painted welcome window", ours.milliseconds);
    Measure::report("welcome window / empty window", ours.milliseconds / empty.milliseconds, 2.5);
    Measure::report("started by the welcome window", double(ours.children), 0, "processes");
}

double typingInTheTitle(int activityCount)
{
    const ScratchFolder settings;
    Preferences preferences(settings.path("preferences.conf"));
    TrevaluneApp app({}, preferences);
    app.documents().openUntitled({SampleScenarios::generated(activityCount), true});
    if (!QTest::qWaitFor([] { return qobject_cast<EditorView *>(QApplication::activeWindow()); }, patienceMilliseconds))
        qFatal("The editor never came");

    auto *title = QApplication::activeWindow()->findChild<BoardHeader *>()->findChild<StudioField *>();
    title->setFocus();
    bool erases = true;
    return Measure::milliseconds(QString("key in the title to painted frame, %1 activities").arg(activityCount), [&] {
        // Flipped before use, so the first key types a letter and the next erases it: the title
        // never grows by more than one.
        erases = !erases;
        QTest::keyClick(title, erases ? Qt::Key_Backspace : Qt::Key_A);
        QApplication::processEvents();
    });
}

}

int main(int argc, char **argv)
{
    const auto application = Platform::makeApplication(argc, argv);
    // Without this early return, the child would run the whole benchmark and start children of its
    // own.
    if (QApplication::arguments().contains(emptyWindowOption))
        return showEmptyWindow();

    launching();
    Theme::install();
    const double small = typingInTheTitle(20);
    Measure::report("key in the title, 1,000 activities / 20", typingInTheTitle(1000) / small, 2);
}
