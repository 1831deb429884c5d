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
#include <QTimer>

#include <malloc.h>

#include <ctime>

namespace {

/// Memory is measured in a process of its own, which is this program again with one of these options.
constexpr auto memoryOption = "--memory";
constexpr auto formulasOption = "--formulas";
constexpr auto longFieldOption = "--long-field";
constexpr auto keysMemoryOption = "--keys-memory";
constexpr auto sheetOption = "--sheet";
constexpr auto sheetMemoryOption = "--sheet-memory";
/// Measures one key alone, in the sheet or in the grid, for a profiler: --key sheet 100000
constexpr auto keyOption = "--key";

constexpr int openingRounds = 9;
constexpr int typingRounds = 3;
constexpr int formulaFields = 30;
constexpr int longFieldRounds = 3;
constexpr int menuRounds = 5;
constexpr int memoryKeys = 200;
constexpr int spreadActivities = 5000;
constexpr int patienceMilliseconds = 60'000;
constexpr int keysAtEachPlace = 5;
/// Longer than any pause that a key starts, such as the spell checker's.
constexpr int afterKeyMilliseconds = 400;
constexpr int keysPerSecond = 20;
constexpr int afterBurstMilliseconds = 2000;
/// Longer than the pause after which the program gives back to the system what it freed.
constexpr int settleMilliseconds = 3000;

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

/// A lesson as a teacher writes one: headings, bold, lists, quotes, links, and a formula every nine lines.
QString lessonMarkdown(qsizetype bytes)
{
    QString text;
    for (int part = 1; text.size() < bytes; ++part) {
        text += QString("## Partie %1\n\n"
                        "Un paragraphe avec du **gras**, de l’*italique* et un [lien](https://exemple.fr/%1).\n\n"
                        "- un premier point de la liste\n"
                        "- le second, où $x_{%1}^2 + y^2 = r^2$\n\n"
                        "> Une citation à méditer en classe.\n\n"
                        "Un texte ordinaire qui poursuit la leçon sur quelques mots de plus.\n\n")
                    .arg(part);
    }
    text.truncate(text.lastIndexOf('\n', bytes) + 1);
    return text;
}

QString sizeName(qsizetype bytes)
{
    return bytes >= 1'000'000 ? QString("%1 MB").arg(bytes / 1'000'000) : QString("%1 KB").arg(bytes / 1000);
}

double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

/// The processor time of the processes that this one started, such as the web engine's.
double childrenMilliseconds()
{
    double ticks = 0;
    for (const QString &descendant : Measure::descendants("self")) {
        QFile stat("/proc/" + descendant + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> fields = stat.readAll().split(')').last().split(' ');
        // After the name: state is the first field, user and system time the 12th and 13th.
        ticks += fields.value(12).toDouble() + fields.value(13).toDouble();
    }
    return ticks * 1000 / double(sysconf(_SC_CLK_TCK));
}

/// One activity of the board whose description is a lesson of that length.
Scenario lessonOf(qsizetype bytes)
{
    return SampleScenarios::withActivityValue(SampleScenarios::generated(1), "a0", "description",
                                              lessonMarkdown(bytes));
}

QWidget *descriptionField(const Editor &editor)
{
    const QWidgetList widgets = editor.board->findChildren<QWidget *>();
    return *std::ranges::find_if(widgets, [](const QWidget *widget) {
        return widget->accessibleName() == "Description de l’activité" && widget->focusPolicy() != Qt::NoFocus;
    });
}

/// Clicks the field's preview and returns the editor of the sheet, once it is painted with the focus.
QTextEdit *openSheet(const Editor &editor)
{
    qobject_cast<QAbstractButton *>(descriptionField(editor))->click();
    await([] { return qobject_cast<Sheet *>(QApplication::activeWindow()) != nullptr; });
    auto *field = QApplication::activeWindow()->findChild<QTextEdit *>();
    await([&] { return field->hasFocus(); });
    paintFrame();
    return field;
}

/// Waits until the sheet's preview has typeset its formulas.
void awaitPreview()
{
    auto *preview = QApplication::activeWindow()->findChild<MarkdownPreview *>();
    await([&] { return preview->isTypeset(); });
}

/// Waits until the program has done what the opening or the last key started: the previews typeset, the document
/// saved and what was freed given back, as a user reads the memory after typing.
void settle()
{
    await([] {
        return std::ranges::all_of(QApplication::topLevelWidgets(), [](const QWidget *window) {
            return std::ranges::all_of(window->findChildren<MarkdownPreview *>(), [](const MarkdownPreview *preview) {
                return preview->isTypeset() || !preview->isVisible() || !preview->text().contains('$');
            });
        });
    });
    QTest::qWait(settleMilliseconds);
}

/// Run in a process of its own: what keys typed at the end of a long description, in its sheet, add to the
/// resident memory, in MB, right after the last key and once the program has settled. The sheet shows the editor
/// beside the preview, or alone in the layout "write".
void printMemoryOfKeys(qsizetype bytes, const QString &sheetLayout)
{
    Editor editor(lessonOf(bytes), "columns");
    editor.preferences().text("markdownEditorLayout").set(sheetLayout);
    editor.enter();
    QTextEdit *field = openSheet(editor);
    QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
    paintFrame();
    settle();
    // What the opening left free is given back first, so that only what the keys add can count.
    malloc_trim(0);
    const double before = megabytes("self", "status", "VmRSS");
    for (int key = 0; key < memoryKeys; ++key) {
        QTest::keyClick(field, Qt::Key_A);
        paintFrame();
    }
    std::printf("%f\n", megabytes("self", "status", "VmRSS") - before);
    settle();
    std::printf("%f\n", megabytes("self", "status", "VmRSS") - before);
}

struct KeysMemory
{
    double typing = 0;  ///< Right after the last key.
    double settled = 0; ///< Once the program has settled.
};

KeysMemory memoryOfKeys(qsizetype bytes, const QString &sheetLayout)
{
    QProcess process;
    process.start(QApplication::applicationFilePath(), {keysMemoryOption, QString::number(bytes), sheetLayout});
    process.waitForFinished(10 * patienceMilliseconds);
    const QList<QByteArray> lines = process.readAllStandardOutput().trimmed().split('\n');
    return {lines.value(0).toDouble(), lines.value(1).toDouble()};
}

void keysInLongFields()
{
    for (const auto &[bytes, size] : {std::pair(1'000'000, "1 MB"), std::pair(10'000'000, "10 MB")}) {
        for (const auto &[sheetLayout, shown] :
             {std::pair("split", "beside its preview"), std::pair("write", "alone")}) {
            const QString keys = QString("columns: %1 keys in a %2 description, %3").arg(memoryKeys).arg(size, shown);
            const KeysMemory added = memoryOfKeys(bytes, sheetLayout);
            Measure::print(keys + ", memory added at the last key", added.typing, "MB");
            Measure::report(keys + ", memory added, typing paused", added.settled, 16, "MB");
        }
    }
}

struct KeyCost
{
    double alone = 0;    ///< Milliseconds of the main thread for a key alone.
    double main = 0;     ///< Milliseconds of the main thread for each key of a burst.
    double children = 0; ///< Milliseconds of the web engine's processes for each key of a burst.
};

/// The most that a key costs, at the start, in the middle and at the end of the text: alone, the median of a few
/// keys with all the work that each starts until it is done; in a burst of keys at 20 a second, which lets what the
/// next key makes useless be given up, the average until all is done.
KeyCost keyCost(QTextEdit *field)
{
    KeyCost most;
    const int length = field->document()->characterCount() - 1;
    bool erases = true;
    const auto press = [&] {
        erases = !erases;
        QTest::keyClick(field, erases ? Qt::Key_Backspace : Qt::Key_A);
    };
    for (const int place : {0, length / 2, length}) {
        QTextCursor cursor = field->textCursor();
        cursor.setPosition(place);
        field->setTextCursor(cursor);
        QList<double> alone;
        for (int key = 0; key < 2 * keysAtEachPlace; ++key) {
            const double before = threadMilliseconds();
            press();
            paintFrame();
            QTest::qWait(afterKeyMilliseconds);
            alone.append(threadMilliseconds() - before);
        }
        std::ranges::sort(alone);
        most.alone = std::max(most.alone, alone[alone.size() / 2]);

        const double mainBefore = threadMilliseconds();
        const double childrenBefore = childrenMilliseconds();
        for (int key = 0; key < 2 * keysAtEachPlace; ++key) {
            press();
            QTest::qWait(1000 / keysPerSecond);
        }
        QTest::qWait(afterBurstMilliseconds);
        most.main = std::max(most.main, (threadMilliseconds() - mainBefore) / (2 * keysAtEachPlace));
        most.children = std::max(most.children, (childrenMilliseconds() - childrenBefore) / (2 * keysAtEachPlace));
    }
    return most;
}

/// Opens the sheet on a lesson of that length, or types in the grid's cell, and measures a key there.
KeyCost keyIn(const QString &where, qsizetype bytes)
{
    Editor editor(lessonOf(bytes), where == "sheet" ? "columns" : "grid");
    editor.enter();
    QTextEdit *field = nullptr;
    if (where == "sheet") {
        field = openSheet(editor);
        awaitPreview();
    } else {
        field = qobject_cast<QTextEdit *>(descriptionField(editor));
        field->setFocus();
    }
    const KeyCost cost = keyCost(field);
    const QString size = sizeName(bytes);
    Measure::printTime(QString("%1: main thread for one key alone, %2").arg(where, size), cost.alone);
    Measure::printTime(QString("%1: main thread for each key at 20 a second, %2").arg(where, size), cost.main);
    Measure::printTime(QString("%1: web engine for each key at 20 a second, %2").arg(where, size), cost.children);
    return cost;
}

/// Run in a process of its own: what opening the sheet adds to the memory of all the processes, in MB.
void printSheetMemory(qsizetype bytes)
{
    Editor editor(lessonOf(bytes), "columns");
    editor.enter();
    QTest::qWait(1000);
    const double before = megabytesOfFamily("self");
    openSheet(editor);
    awaitPreview();
    QTest::qWait(1000);
    std::printf("%f\n", megabytesOfFamily("self") - before);
}

double sheetMemory(qsizetype bytes)
{
    QProcess process;
    process.start(QApplication::applicationFilePath(), {sheetMemoryOption, QString::number(bytes)});
    process.waitForFinished(patienceMilliseconds);
    const double added = process.readAllStandardOutput().trimmed().toDouble();
    Measure::print("columns: memory that the open sheet adds, " + sizeName(bytes), added, "MB");
    return added;
}

/// The time from its start to the first painting of a sheet's editor.
struct SheetPainted : QObject
{
    QElapsedTimer timer;
    double milliseconds = 0;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && milliseconds == 0 && widget && qobject_cast<QTextEdit *>(widget->parent())
            && qobject_cast<Sheet *>(widget->window()))
            milliseconds = double(timer.nsecsElapsed()) / 1e6;
        return false;
    }
};

/// The longest time between two turns of the event loop, while it measures: what a key or a click may wait for.
struct LongestWait : QObject
{
    QTimer turns;
    QElapsedTimer sinceLast;
    double milliseconds = 0;

    LongestWait()
    {
        turns.callOnTimeout(this, [this] {
            milliseconds = std::max(milliseconds, double(sinceLast.nsecsElapsed()) / 1e6);
            sinceLast.restart();
        });
        sinceLast.start();
        turns.start(0);
    }
};

/// The longest wait of the window from the click that opens the sheet to its caret at the end.
double openingWait(qsizetype bytes)
{
    Editor editor(lessonOf(bytes), "columns");
    editor.enter();
    const LongestWait wait;
    const QTextEdit *field = openSheet(editor);
    await([&] { return field->textCursor().atEnd(); });
    Measure::printTime("columns: longest wait of the window from the click to the caret at the end, " + sizeName(bytes),
                       wait.milliseconds);
    return wait.milliseconds;
}

void sheet()
{
    {
        // The first sheet of the process, which also starts the web engine.
        Editor editor(lessonOf(10'000'000), "columns");
        editor.enter();
        SheetPainted painted;
        qApp->installEventFilter(&painted);
        const LongestWait wait;
        painted.timer.start();
        QTextEdit *field = openSheet(editor);
        qApp->removeEventFilter(&painted);
        Measure::report("columns: click to painted sheet, 10 MB", painted.milliseconds, 1500, "ms");
        await([&] { return field->textCursor().atEnd(); });
        Measure::printTime("columns: click to the caret at the end, 10 MB", double(painted.timer.nsecsElapsed()) / 1e6);
        Measure::printTime("columns: longest wait of the window from the click to the caret at the end, 10 MB, "
                           "with the web engine's start",
                           wait.milliseconds);
    }
    const double shortest = openingWait(2000);
    Measure::report("columns: longest wait of the window from the click to the caret at the end, 10 MB / 2 KB",
                    openingWait(10'000'000) / shortest, 3);

    const double small = sheetMemory(2000);
    Measure::report("columns: memory that the open sheet adds, 100 KB / 2 KB", sheetMemory(100'000) / small, 2);
    for (const QString where : {"sheet", "grid"}) {
        const KeyCost shortest = keyIn(where, 2000);
        for (const qsizetype bytes : {100'000, 1'000'000, 10'000'000}) {
            const KeyCost key = keyIn(where, bytes);
            const QString ratio = QString("%1: %3, %2 / 2 KB").arg(where, sizeName(bytes));
            Measure::report(ratio.arg("main thread for one key alone"), key.alone / shortest.alone, 3);
            Measure::report(ratio.arg("main thread for each key at 20 a second"), key.main / shortest.main, 3);
            if (where == "sheet")
                Measure::report(ratio.arg("web engine for each key at 20 a second"),
                                key.children / std::max(shortest.children, 1.0), 3);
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
    if (arguments.size() == 3 && arguments[1] == sheetMemoryOption) {
        printSheetMemory(arguments[2].toLongLong());
        return 0;
    }
    if (arguments.size() == 4 && arguments[1] == keyOption) {
        keyIn(arguments[2], arguments[3].toLongLong());
        return 0;
    }
    if (arguments.contains(sheetOption)) {
        sheet();
        return 0;
    }
    if (arguments.size() == 3) {
        (arguments[1] == formulasOption ? formulas : memory)(arguments[2]);
        return 0;
    }
    keysInLongFields();
    if (arguments.contains(keysMemoryOption))
        return 0;
    sheet();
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
