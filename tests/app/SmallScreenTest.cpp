/*
 * Checks that the application's windows and sheets fit the screen they open on and that their
 * controls can be reached. The helpers build on one another: one judges a single widget, the next
 * lists a window's failures, expectWhole adds the window's own place on the screen, and
 * expectStudioWhole adds the rules for an editor's columns. The editor's layout is also reduced to
 * a comparable value, so that windows opened by different routes can be set side by side. Geometry
 * is read as it stands, so each window must be on screen and settled before it is measured.
 */
#include "app/LaunchView.h"
#include "app/SiteAppTest.h"
#include "app/editor/EditorDetail.h"
#include "app/editor/EditorSidebar.h"
#include "app/editor/EditorToolbar.h"
#include "assistant/views/AISettingsSheet.h"
#include "assistant/views/AssistantView.h"
#include "board/ScenarioBoard.h"
#include "board/competencies/CompetencySheet.h"
#include "discovery/TemplateLibrary.h"
#include "insights/BloomEditor.h"
#include "insights/TimelineConfiguration.h"
#include "interchange/views/ScenarioExportView.h"
#include "site/account/views/ScenarioShareSheet.h"
#include "site/account/views/ScenarioSyncSheet.h"
#include "support/SampleScenarios.h"
#include "ui/StudioField.h"
#include "ui/markdown/MarkdownEditorSheet.h"
#include "ui/markdown/MathAssistant.h"

#include <QAbstractScrollArea>
#include <QFileDialog>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>

// These tests run on screens that a scale factor makes smaller than the windows' own minimum sizes, as a laptop's
// is at 150 or 200 %: 768 × 480, 910 × 512, 800 × 500 and 683 × 400. On a large screen they hold too.

namespace {

/// The teacher can reach a control that lies inside its window, or inside an area that scrolls to it and lies
/// inside the window in turn.
bool isReachable(const QWidget *widget, const QWidget *window)
{
    // Climbs to the nearest scrolling area that holds the widget and then asks the same of that
    // area, so nested areas are checked outwards until one lies directly in the window.
    for (const QWidget *parent = widget->parentWidget(); parent && parent != window; parent = parent->parentWidget()) {
        const auto *area = qobject_cast<const QAbstractScrollArea *>(parent);
        // An area's own scroll bars are its children but not its viewport's: they do not scroll
        // with the content and must be judged by their own place further up.
        if (area && area->viewport()->isAncestorOf(widget))
            return isReachable(area, window);
    }
    // One pixel of overhang is tolerated on each side. In a window 768 wide the accepted columns
    // run from -1 to 768, so a control at x = 700 passes with a width of 69 and fails with 70.
    const QRect place(widget->mapTo(window, QPoint()), widget->size());
    return window->rect().adjusted(-1, -1, 1, 1).contains(place);
}

QStringList unreachableControls(const QWidget *window)
{
    QStringList unreachable;
    for (const QWidget *control : window->findChildren<QWidget *>()) {
        // A button counts even when it takes no focus, since it can still be clicked. Plain labels
        // and containers that refuse the focus are left out.
        const bool isControl = control->focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton *>(control);
        if (isControl && control->isVisibleTo(window) && !isReachable(control, window))
            unreachable << control->metaObject()->className() + (" " + control->accessibleName());
    }
    return unreachable;
}

/// Whole on the screen, title bar included, with every control within reach.
void expectWhole(QWidget *window)
{
    // A window may be created before it has a frame, so both its visibility and a frame rectangle
    // are awaited; otherwise the comparison below could measure nothing.
    Drive::await(window->windowTitle() + " on screen",
                 [window] { return window->isVisible() && !window->frameGeometry().isNull(); });
    Drive::settle();
    const QRect screen = window->screen()->availableGeometry();
    // Position counts as well as size: on a screen 768 wide that starts at 0, a window 700 wide
    // placed at x = 100 ends at 799 and fails, although it would fit.
    EXPECT_TRUE(screen.contains(window->frameGeometry()))
        << window->windowTitle().toStdString() << ": " << window->frameGeometry().x() << ","
        << window->frameGeometry().y() << " " << window->frameGeometry().width() << "×"
        << window->frameGeometry().height() << " on " << screen.width() << "×" << screen.height();
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // class and accessible name of each control out of reach.
    EXPECT_EQ(unreachableControls(window), QStringList()) << window->windowTitle().toStdString();
}

/// What the teacher sees of an editor window's columns and toolbar.
struct StudioLook
{
    // Accessible names of the buttons on show, in the order in which they are found, so a
    // different order also makes two looks unequal.
    QStringList toolbar;
    bool sidebar = false;
    int board = 0;
    // Width in pixels, or 0 when no assistant is visible; the tests therefore wait for a value
    // above 0 to know that the pane is open.
    int assistant = 0;

    bool operator==(const StudioLook &) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StudioLook. Without it a failed comparison would not print the look in words.
void PrintTo(const StudioLook &look, std::ostream *out)
{
    *out << "toolbar " << look.toolbar.join(", ").toStdString() << "; sidebar " << (look.sidebar ? "shown" : "hidden")
         << "; board " << look.board << "; assistant " << look.assistant;
}

// The window must already have its toolbar, sidebar and detail, which are used as soon as they are
// found. Buttons that the toolbar has folded away are not visible to it and drop out of the list.
StudioLook lookOf(EditorView *window)
{
    StudioLook look;
    auto *toolbar = window->findChild<EditorToolbar *>();
    for (const QAbstractButton *button : toolbar->findChildren<QAbstractButton *>()) {
        if (button->isVisibleTo(toolbar))
            look.toolbar << button->accessibleName();
    }
    look.sidebar = window->findChild<EditorSidebar *>()->isVisibleTo(window);
    look.board = window->findChild<EditorDetail *>()->width();
    const QList<AssistantView *> assistants = window->findChildren<AssistantView *>();
    // A window can hold several assistant views, so the first visible one is measured rather than
    // the first found.
    const auto shown = std::ranges::find_if(assistants, [window](QWidget *view) { return view->isVisibleTo(window); });
    look.assistant = shown == assistants.end() ? 0 : (*shown)->width();
    return look;
}

/// The editor's panes scroll and its toolbar folds: the window does not scroll as a whole, and beside the assistant
/// the board keeps at least the room that the assistant takes, with its title and the sidebar's headings whole.
void expectStudioWhole(EditorView *window)
{
    expectWhole(window);
    // expectWhole cannot notice this: inside a scrolling central widget, controls would count as
    // reachable however far they had to be scrolled.
    EXPECT_EQ(qobject_cast<QAbstractScrollArea *>(window->centralWidget()), nullptr) << "the window scrolls";
    const StudioLook look = lookOf(window);
    for (const AssistantView *inspector : window->findChildren<AssistantView *>()) {
        // Only an assistant in a splitter shares its width with the board. The board is held to
        // that view's minimum width, not to its present one, which may be larger.
        if (inspector->isVisibleTo(window) && qobject_cast<QSplitter *>(inspector->parentWidget())) {
            EXPECT_GE(look.board, inspector->minimumWidth()) << testing::PrintToString(look);
        }
    }
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if ((label->text() == "Scénario" || label->text() == "Moments") && label->isVisibleTo(window)) {
            // A label lower than its size hint has been squeezed by the layout and its text is
            // cut.
            EXPECT_GE(label->height(), label->sizeHint().height()) << label->text().toStdString();
        }
    }
    for (const StudioField *field : window->findChildren<StudioField *>()) {
        if (field->accessibleName() == "Titre du scénario" && field->isVisibleTo(window)) {
            // The limit follows the font: with a line height of 20 pixels the title field must be
            // at least 80 wide.
            EXPECT_GE(field->width(), 4 * field->fontMetrics().height()) << "the board's title is cut";
        }
    }
}

/// Clicks a button on a card of the board, which builds only the cards near its view: on a short screen it is first
/// scrolled to.
void clickOnBoard(EditorView *window, const QString &name)
{
    auto *board = window->findChild<ScenarioBoard *>();
    // The search is run again after each scroll instead of keeping a pointer, because the board's
    // set of cards, and so of buttons, changes with its view.
    const auto shown = [&]() -> QAbstractButton * {
        for (QAbstractButton *button : board->findChildren<QAbstractButton *>()) {
            if (button->isVisible() && button->accessibleName() == name)
                return button;
        }
        return nullptr;
    };
    QScrollBar *bar = board->verticalScrollBar();
    // Moves down a page at a time from the present position. The bar clamps its value, so with a
    // maximum of 1000 and a page of 400 it passes 400, 800 and 1000, and then the loop ends even
    // if nothing was found.
    while (!shown() && bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + bar->pageStep());
        Drive::settle();
    }
    Drive::click(shown() ? shown() : Drive::find<QAbstractButton>(board, name));
}

/// Clicks a button of the editor's toolbar, or chooses it from the menu into which the toolbar folded it.
void useToolbar(QWidget *window, const QString &name)
{
    const QList<QAbstractButton *> buttons = window->findChildren<QAbstractButton *>();
    const auto shown = std::ranges::find_if(buttons, [&](const QAbstractButton *button) {
        // Matching the beginning lets one name serve for the button and the menu item, whose text
        // may go on, for example with an ellipsis.
        return button->isVisible() && button->accessibleName().startsWith(name);
    });
    if (shown != buttons.end())
        return Drive::click(*shown);
    Drive::click(window, "Plus d’actions");
    Drive::await("the menu", [] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; });
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    const QList<QAction *> items = menu->actions();
    const auto item =
        std::ranges::find_if(items, [&](const QAction *action) { return action->text().startsWith(name); });
    // The assertion leaves this function when the item is missing, before the end iterator is
    // dereferenced below. The calling test itself goes on.
    ASSERT_NE(item, items.end()) << name.toStdString();
    // A menu item is an action and not a widget, so the click is aimed at the middle of the
    // rectangle that the menu gives it.
    Drive::click(menu, menu->actionGeometry(*item).center());
}

}

using SmallScreenTest = AppTest;

TEST_F(SmallScreenTest, EveryWindowOpensWholeWithEveryControlWithinReach)
{
    launch();
    auto *launchWindow = Drive::window<LaunchView>();
    expectWhole(launchWindow);
    EXPECT_EQ(Drive::silentTabStops(), QStringList{});
    // Menu, command and title of the window it opens. The title is written out separately because
    // it drops the ellipsis that some commands carry.
    const QList<std::array<QString, 3>> commands{
        {"Édition", "Réglages…", "Réglages"},
        {"Aide", "Aide de Trevalune", "Aide de Trevalune"},
        {"Aide", "Licence et crédits", "Licence et crédits"},
        {"Aide", "À propos de Trevalune", "À propos de Trevalune"},
        {"Fichier", "Mon compte et mes scénarios…", "Mon compte et mes scénarios"},
    };
    for (const auto &[menu, item, title] : commands) {
        chooseCommand(launchWindow, menu, item);
        Drive::await(title, [&] {
            // No window may be active while one gives way to another, hence the null test before
            // the title is read.
            return QApplication::activeWindow() && QApplication::activeWindow()->windowTitle() == title;
        });
        expectWhole(QApplication::activeWindow());
        EXPECT_EQ(Drive::silentTabStops(), QStringList{}) << title.toStdString();
        QApplication::activeWindow()->close();
    }

    EditorView *window = launchOn(SampleScenarios::lesson());
    expectWhole(window);
    EXPECT_EQ(qobject_cast<QAbstractScrollArea *>(window->centralWidget()), nullptr)
        << "the editor's panes scroll and its toolbar folds; the window does not scroll as a whole";
    // The states add up in the same window: the assistant is opened first and stays open when the
    // pane changes, so the last check covers the most crowded layout.
    window->state().showAssistant().set(true);
    expectWhole(window);
    window->state().pane().set(StudioPane::Chronology);
    expectWhole(window);
}

TEST_F(SmallScreenTest, AnEditorOpenedWithTheAssistantLooksAsOneWhoseAssistantIsOpenedLater)
{
    EditorView *later = launchOn(SampleScenarios::lesson());
    expectStudioWhole(later);
    Drive::press(Qt::CTRL | Qt::ALT | Qt::Key_I);
    Drive::await("the assistant", [later] { return lookOf(later).assistant > 0; });
    expectStudioWhole(later);
    // Taken only after expectStudioWhole has let the window settle, since the comparison below is
    // exact to the pixel.
    const StudioLook expected = lookOf(later);

    EditorView *shown = launchOn(SampleScenarios::lesson(), {"--assistant"});
    Drive::await("the assistant", [shown] { return lookOf(shown).assistant > 0; });
    expectStudioWhole(shown);
    EXPECT_EQ(lookOf(shown), expected);

    launch();
    Drive::click(Drive::window<LaunchView>(), "Créer avec l’IA");
    EditorView *created = editor();
    // With no service chosen yet, the assistant first asks for one.
    const QPointer<QWidget> settings = Drive::window<AISettingsSheet>();
    expectWhole(settings);
    Drive::press(Qt::Key_Escape);
    // The guarded pointer becomes null when the sheet is destroyed, so this waits for its deletion
    // and not merely for it to be hidden.
    Drive::await("the sheet to close", [settings] { return !settings; });
    Drive::await("the assistant's pane", [created] { return lookOf(created).assistant > 0; });
    expectStudioWhole(created);
}

TEST_F(SmallScreenTest, TheFormulaAssistantOpensWholeOverAFieldsSheet)
{
    EditorView *window = launchOn(SampleScenarios::lesson(), {"--assistant"});
    clickOnBoard(window, "Agrandir et modifier : Description de l’activité");
    auto *sheet = Drive::window<MarkdownEditorSheet>();
    Drive::click(sheet, "Formule mathématique");
    auto *formula = Drive::window<MathAssistant>();
    expectWhole(formula);
    // Reachability allows for scrolling in either direction, so a dialog too wide for the screen
    // would pass expectWhole; sideways scroll bars are therefore ruled out here.
    for (const QScrollBar *bar : formula->findChildren<QScrollBar *>()) {
        EXPECT_FALSE(bar->orientation() == Qt::Horizontal && bar->isVisible()) << "it scrolls sideways";
    }
    for (const char *name : {"Annuler", "Insérer"})
        EXPECT_NE(Drive::find<QAbstractButton>(formula, name), nullptr) << name;
}

TEST_F(SmallScreenTest, EverySheetOpensWholeWithEveryControlWithinReach)
{
    EditorView *window = launchOn(SampleScenarios::lesson(), {"--collaboration-demo"});
    // Checks one sheet and dismisses it, so that the next command reaches the editor. Escape may
    // hide the sheet or delete it, and the guarded pointer lets the wait accept both.
    const auto expectSheet = [](QWidget *shown) {
        expectWhole(shown);
        const QPointer sheet = shown;
        Drive::press(Qt::Key_Escape);
        EXPECT_TRUE(Drive::waitUntil([sheet] { return !sheet || !sheet->isVisible(); }));
    };
    useToolbar(window, "Exporter");
    expectSheet(Drive::window<ScenarioExportView>());
    useToolbar(window, "Modèles");
    expectSheet(Drive::window<TemplateLibrary>());
    Drive::press(Qt::CTRL | Qt::SHIFT | Qt::Key_I);
    expectSheet(Drive::window<QFileDialog>());
    useToolbar(window, "Partager");
    expectSheet(Drive::window<ScenarioShareSheet>());
    clickOnBoard(window, "Agrandir et modifier : Description de l’activité");
    expectSheet(Drive::window<MarkdownEditorSheet>());

    clickOnBoard(window, "Choisir les compétences");
    expectSheet(Drive::window<CompetencySheet>());

    // The button clicked next is looked for in this pane, so the pane is switched before the
    // click.
    window->state().pane().set(StudioPane::Chronology);
    Drive::click(window, "Configurer les lignes");
    expectSheet(Drive::window<TimelineConfiguration>());
    window->state().pane().set(StudioPane::Settings);
    Drive::click(window, "Ajouter un acquis");
    expectSheet(Drive::window<BloomEditor>());
}

using SmallScreenSiteTest = SiteAppTest;

TEST_F(SmallScreenSiteTest, TheAccountWindowAndTheSyncSheetOpenWholeWhenSignedIn)
{
    launchSignedIn();
    // The document is opened in the application that is already signed in, since the sync sheet
    // needs its account.
    app->documents().open(folder.write("Les volcans.json", fileOf(titled("Les volcans"))));
    EditorView *window = editor();
    useToolbar(window, "Synchroniser");
    auto *sheet = Drive::window<ScenarioSyncSheet>();
    expectWhole(sheet);
    sheet->close();

    chooseCommand(window, "Fichier", "Mon compte et mes scénarios…");
    Drive::await("the account window", [] {
        return QApplication::activeWindow()
               && QApplication::activeWindow()->windowTitle() == "Mon compte et mes scénarios";
    });
    expectWhole(QApplication::activeWindow());
}
