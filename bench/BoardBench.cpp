#include "Measure.h"
#include "app/TrevaluneApp.h"
#include "board/ScenarioBoard.h"
#include "core/JSON.h"
#include "support/SampleScenarios.h"
#include "support/ScratchFolder.h"
#include "ui/Sheet.h"
#include "ui/Theme.h"
#include "ui/markdown/MarkdownPreview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

namespace {

/// Memory is measured in a process of its own, which is this program again with one of these options.
constexpr auto memoryOption = "--memory";
constexpr auto formulasOption = "--formulas";
constexpr auto longFieldOption = "--long-field";
constexpr auto keysMemoryOption = "--keys-memory";

constexpr int openingRounds = 9;
constexpr int typingRounds = 3;
constexpr int formulaFields = 30;
constexpr int longFieldRounds = 3;
constexpr int menuRounds = 5;
constexpr int memoryKeys = 200;
constexpr int spreadActivities = 5000;
constexpr int patienceMilliseconds = 60'000;

void await(const std::function<bool()> &condition)
{
    for (const QDeadlineTimer deadline(patienceMilliseconds); !condition(); QApplication::processEvents()) {
        if (deadline.hasExpired())
            qFatal("The editor never got there");
    }
}

/// A layout asks for a painting, which comes one turn of the event loop later.
void paintFrame()
{
    QApplication::processEvents();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

/// The application with one scenario file, which it opens as a teacher would.
class Editor : public QObject
{
public:
    Editor(Scenario scenario, const QString &layout)
    {
        scenario.setMetaValue("boardLayout", layout);
        m_file = m_folder.write("Plan.json", JSON::pretty(scenario.fields));
        qApp->installEventFilter(this);
    }

    /// Returns once the moments are painted.
    void open()
    {
        m_app.present({m_file});
        await([this] { return board != nullptr; });
    }

    /// Opens, and waits for the keyboard.
    void enter()
    {
        open();
        await([this] { return board->isActiveWindow(); });
    }

    /// Calls `look` at each screenful, column after column.
    void pageThrough(const std::function<void()> &look) const
    {
        const auto eachPage = [](QScrollBar *bar, const std::function<void()> &visit) {
            bar->setValue(0);
            for (visit(); bar->value() < bar->maximum(); visit())
                bar->triggerAction(QScrollBar::SliderPageStepAdd);
        };
        eachPage(board->horizontalScrollBar(), [&] {
            eachPage(board->verticalScrollBar(), [&] {
                paintFrame();
                look();
            });
        });
    }

    Preferences &preferences() { return m_preferences; }

    ScenarioBoard *board = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<BoardLayer *>(watched)) {
            board = static_cast<QWidget *>(watched)->window()->findChild<ScenarioBoard *>();
            qApp->removeEventFilter(this);
        }
        return false;
    }

private:
    ScratchFolder m_folder;
    QString m_file;
    Preferences m_preferences{m_folder.path("preferences.conf")};
    TrevaluneApp m_app{{}, m_preferences};
};

double opening(const QString &layout, int activityCount)
{
    double fastest = INFINITY;
    for (int round = 0; round < openingRounds; ++round) {
        Editor editor(SampleScenarios::generated(activityCount), layout);
        QElapsedTimer timer;
        timer.start();
        editor.open();
        fastest = std::min(fastest, double(timer.nsecsElapsed()) / 1e6);
    }
    Measure::printTime(QString("%1: file to painted board, %2 activities").arg(layout).arg(activityCount), fastest);
    return fastest;
}

/// In an activity's description: in its cell in the grid, otherwise in its editor, over the board.
double typing(const QString &layout, int activityCount)
{
    Editor editor(SampleScenarios::generated(activityCount), layout);
    editor.enter();
    const QWidgetList widgets = editor.board->findChildren<QWidget *>();
    QWidget *field = *std::ranges::find_if(widgets, [](const QWidget *widget) {
        return widget->accessibleName() == "Description de l’activité" && widget->focusPolicy() != Qt::NoFocus;
    });
    if (auto *preview = qobject_cast<QAbstractButton *>(field)) {
        preview->click();
        await([] { return qobject_cast<Sheet *>(QApplication::activeWindow()) != nullptr; });
        field = QApplication::activeWindow()->findChild<QTextEdit *>();
    }
    field->setFocus();
    bool erases = true;
    return Measure::milliseconds(QString("%1: key to painted frame, %2 activities").arg(layout).arg(activityCount),
                                 [&] {
                                     erases = !erases;
                                     QTest::keyClick(field, erases ? Qt::Key_Backspace : Qt::Key_A);
                                     paintFrame();
                                 });
}

void scrolling(const QString &layout)
{
    Editor editor(SampleScenarios::generated(1000), layout);
    editor.enter();
    QScrollBar *bar = layout == "columns" ? editor.board->horizontalScrollBar() : editor.board->verticalScrollBar();
    Measure::milliseconds(layout + ": wheel notch to painted frame, 1000 activities", [bar] {
        bar->setValue((bar->value() + 3 * bar->singleStep()) % bar->maximum());
        paintFrame();
    });
}

void speed(const QString &layout)
{
    const double small = opening(layout, 20);
    Measure::report(layout + ": opening 200 activities / 20", opening(layout, 200) / small, 2);
    Measure::report(layout + ": opening 1,000 activities / 20", opening(layout, 1000) / small, 4);
    // A key takes so little time that a busy spell of the machine would decide the ratio: the two take turns.
    double smallKey = INFINITY;
    double largeKey = INFINITY;
    for (int round = 0; round < typingRounds; ++round) {
        smallKey = std::min(smallKey, typing(layout, 20));
        largeKey = std::min(largeKey, typing(layout, 1000));
    }
    Measure::report(layout + ": key at 1,000 activities / 20", largeKey / smallKey, 2);
    scrolling(layout);
}

double megabytes(const QString &process, const QString &file, const QString &figure)
{
    QFile source("/proc/" + process + '/' + file);
    const QString text = source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
    return QRegularExpression('\n' + figure + R"(:\s*(\d+))").match(text).captured(1).toDouble() / 1024;
}

/// The proportional set size of a process and of all that it started.
double megabytesOfFamily(const QString &process)
{
    double total = megabytes(process, "smaps_rollup", "Pss");
    for (const QString &descendant : Measure::descendants(process))
        total += megabytes(descendant, "smaps_rollup", "Pss");
    return total;
}

void memory(const QString &layout)
{
    Editor editor(SampleScenarios::generated(200), layout);
    editor.enter();
    editor.pageThrough([] {});
    Measure::report(layout + ": 200 activities, all seen, peak memory", megabytes("self", "status", "VmHWM"), 150,
                    "MB");
}

Scenario withFormulas()
{
    Scenario scenario = SampleScenarios::generated(formulaFields / 2);
    for (int field = 0; field < formulaFields; ++field) {
        scenario = SampleScenarios::withActivityValue(
            scenario, QString("a%1").arg(field / 2), field % 2 ? "description" : "instructions",
            QString(R"(Montrez que $\sum_{k=1}^{%1} k = \frac{%1 \times (%1 + 1)}{2}$.)").arg(field + 2));
    }
    return scenario;
}

void formulas(const QString &layout)
{
    Editor editor(withFormulas(), layout);
    editor.open();
    QElapsedTimer sinceTurn;
    sinceTurn.start();
    qint64 engineStart = 0;
    qint64 longestStall = 0;
    QSet<QString> typeset;
    double peak = 0;
    editor.pageThrough([&] {
        await([&] {
            qint64 &stall = typeset.isEmpty() ? engineStart : longestStall;
            stall = std::max(stall, sinceTurn.restart());
            return std::ranges::all_of(editor.board->findChildren<MarkdownPreview *>(), [&](const auto *preview) {
                if (preview->isTypeset())
                    typeset.insert(preview->text());
                return preview->isTypeset() || !preview->isVisible() || !preview->text().contains('$');
            });
        });
        peak = std::max(peak, megabytesOfFamily("self"));
        sinceTurn.restart();
    });
    Measure::printTime(layout + ": longest stall as the web engine starts", double(engineStart));
    Measure::printTime(layout + ": longest stall from the first formula on", double(longestStall));
    Measure::report(QString("%1: %2 formula fields typeset, all processes").arg(layout).arg(typeset.size()), peak, 450,
                    "MB");
}

/// 10 MB of formatted text, in the instructions of one activity or cut into equal pieces over all of them.
Scenario formattedBytes(int activityCount)
{
    constexpr qsizetype bytes = 10'000'000;
    const QString unit = "*a* **b** `c` $f$ ";
    const QString piece = unit.repeated(bytes / unit.size() / activityCount);
    Scenario scenario = SampleScenarios::generated(activityCount);
    QList<Moment> moments = scenario.moments();
    for (Moment &moment : moments) {
        QList<Activity> activities = moment.activities();
        for (Activity &activity : activities)
            activity.fields.set("instructions", piece);
        moment.setActivities(activities);
    }
    scenario.setMoments(moments);
    return scenario;
}

double openingBytes(const QString &layout, int activityCount)
{
    const Scenario scenario = formattedBytes(activityCount);
    double fastest = INFINITY;
    for (int round = 0; round < longFieldRounds; ++round) {
        Editor editor(scenario, layout);
        QElapsedTimer timer;
        timer.start();
        editor.open();
        paintFrame();
        fastest = std::min(fastest, double(timer.nsecsElapsed()) / 1e6);
    }
    const QString where = activityCount == 1 ? "1 field" : QString("%1 activities").arg(activityCount);
    Measure::printTime(QString("%1: file to painted board, 10 MB in %2").arg(layout, where), fastest);
    return fastest;
}

/// Run in a process of its own: the peak memory of opening, in MB.
void printPeakOfOpening(const QString &layout, int activityCount)
{
    Editor editor(formattedBytes(activityCount), layout);
    editor.open();
    paintFrame();
    std::printf("%f\n", megabytes("self", "status", "VmHWM"));
}

double peakOfOpening(const QString &layout, int activityCount)
{
    QProcess process;
    process.start(QApplication::applicationFilePath(), {longFieldOption, layout, QString::number(activityCount)});
    process.waitForFinished(patienceMilliseconds);
    return process.readAllStandardOutput().trimmed().toDouble();
}

/// From the key to the menu on screen, the slowest of a few.
double menuAfterKey(const Editor &editor)
{
    QWidget *window = editor.board->window();
    auto *menu = window->findChild<QMenuBar *>()->actions().first()->menu();
    struct Painted : QObject
    {
        bool painted = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            painted = painted || event->type() == QEvent::Paint;
            return false;
        }
    } watch;
    menu->installEventFilter(&watch);
    double slowest = 0;
    for (int round = 0; round < menuRounds; ++round) {
        watch.painted = false;
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
        await([&] { return watch.painted; });
        slowest = std::max(slowest, double(timer.nsecsElapsed()) / 1e6);
        menu->close();
        paintFrame();
    }
    return slowest;
}

/// From the click on the field to the editor on screen, and a key in it.
void sheetOn(const QString &where, int activityCount)
{
    Editor editor(formattedBytes(activityCount), "list");
    editor.enter();
    const QWidgetList widgets = editor.board->findChildren<QWidget *>();
    auto *preview = qobject_cast<QAbstractButton *>(*std::ranges::find_if(widgets, [](const QWidget *widget) {
        return widget->accessibleName() == "Consignes pour les élèves" && widget->focusPolicy() != Qt::NoFocus;
    }));
    QElapsedTimer timer;
    timer.start();
    preview->click();
    await([] { return qobject_cast<Sheet *>(QApplication::activeWindow()) != nullptr; });
    QWidget *field = QApplication::activeWindow()->findChild<QTextEdit *>();
    await([&] { return field->hasFocus(); });
    paintFrame();
    Measure::printTime("list: click to painted editor, " + where, double(timer.nsecsElapsed()) / 1e6);
    bool erases = true;
    Measure::milliseconds("list: key in the editor to painted frame, " + where, [&] {
        erases = !erases;
        QTest::keyClick(field, erases ? Qt::Key_Backspace : Qt::Key_A);
        paintFrame();
    });
}

/// Markdown as a teacher pastes it: headings, emphasis, lists, quotes, links and a formula every few lines.
QString markdownOfSize(qsizetype bytes)
{
    const QString page = "## Séance\n\nUn paragraphe avec du **gras**, de l’*italique* et un "
                         "[lien](https://exemple.fr/cours).\n\n- un premier point\n- un second point\n\n"
                         "> Une citation à discuter en classe.\n\nOn calcule $\\frac{a + b}{2}$ puis on conclut.\n\n";
    const qsizetype pageBytes = page.toUtf8().size();
    return page.repeated(std::max<qsizetype>(bytes / pageBytes, 1));
}

/// Run in a process of its own: what keys typed at the end of a long description, in its sheet, add to the
/// resident memory, in MB. The sheet shows the editor beside the preview, or alone in the layout "write".
void printMemoryOfKeys(qsizetype bytes, const QString &sheetLayout)
{
    Editor editor(
        SampleScenarios::withActivityValue(SampleScenarios::generated(1), "a0", "description", markdownOfSize(bytes)),
        "columns");
    editor.preferences().text("markdownEditorLayout").set(sheetLayout);
    editor.enter();
    const QWidgetList widgets = editor.board->findChildren<QWidget *>();
    auto *preview = qobject_cast<QAbstractButton *>(*std::ranges::find_if(widgets, [](const QWidget *widget) {
        return widget->accessibleName() == "Description de l’activité" && widget->focusPolicy() != Qt::NoFocus;
    }));
    preview->click();
    await([] { return qobject_cast<Sheet *>(QApplication::activeWindow()) != nullptr; });
    QWidget *field = QApplication::activeWindow()->findChild<QTextEdit *>();
    await([&] { return field->hasFocus(); });
    QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
    paintFrame();
    const double before = megabytes("self", "status", "VmRSS");
    for (int key = 0; key < memoryKeys; ++key) {
        QTest::keyClick(field, Qt::Key_A);
        paintFrame();
    }
    std::printf("%f\n", megabytes("self", "status", "VmRSS") - before);
}

double memoryOfKeys(qsizetype bytes, const QString &sheetLayout)
{
    QProcess process;
    process.start(QApplication::applicationFilePath(), {keysMemoryOption, QString::number(bytes), sheetLayout});
    process.waitForFinished(10 * patienceMilliseconds);
    return process.readAllStandardOutput().trimmed().toDouble();
}

void keysInLongFields()
{
    for (const auto &[bytes, size] : {std::pair(1'000'000, "1 MB"), std::pair(10'000'000, "10 MB")}) {
        for (const auto &[sheetLayout, shown] :
             {std::pair("split", "beside its preview"), std::pair("write", "alone")}) {
            Measure::report(
                QString("columns: %1 keys in a %2 description, %3, memory added").arg(memoryKeys).arg(size, shown),
                memoryOfKeys(bytes, sheetLayout), 16, "MB");
        }
    }
}

void longField()
{
    sheetOn("10 MB in 1 field", 1);
    sheetOn("2 KB in each of 5,000 activities", spreadActivities);
    for (const QString layout : {"list", "columns", "grid"}) {
        const double spread = openingBytes(layout, spreadActivities);
        Measure::report(layout + ": opening 10 MB in 1 field / in 5,000 activities", openingBytes(layout, 1) / spread,
                        3);
        Measure::report(layout + ": peak memory, 10 MB in 1 field / in 5,000 activities",
                        peakOfOpening(layout, 1) / peakOfOpening(layout, spreadActivities), 3);
    }
    Editor editor(formattedBytes(1), "list");
    editor.enter();
    Measure::report("list: key to menu shown, 10 MB in 1 field on the board", menuAfterKey(editor), 16, "ms");
}

}

int main(int argc, char **argv)
{
    const QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    Theme::install();
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 4 && arguments[1] == longFieldOption) {
        printPeakOfOpening(arguments[2], arguments[3].toInt());
        return 0;
    }
    if (arguments.size() == 4 && arguments[1] == keysMemoryOption) {
        printMemoryOfKeys(arguments[2].toLongLong(), arguments[3]);
        return 0;
    }
    if (arguments.size() == 3) {
        (arguments[1] == formulasOption ? formulas : memory)(arguments[2]);
        return 0;
    }
    keysInLongFields();
    if (arguments.contains(keysMemoryOption))
        return 0;
    longField();
    if (arguments.contains(longFieldOption))
        return 0;
    for (const QString layout : {"list", "columns", "grid"}) {
        speed(layout);
        QProcess::execute(QApplication::applicationFilePath(), {memoryOption, layout});
        // The grid shows the source of formulas.
        if (layout != "grid")
            QProcess::execute(QApplication::applicationFilePath(), {formulasOption, layout});
    }
}
