/*
 * Drives the application through its Help menu, the F1 key and the text editor's own help button,
 * then reads what the help, about and licence windows show. The current topic sits in one shared
 * HelpCenter, so each test that opens the help selects a topic first instead of relying on what
 * was left there. awaitHelpOn then waits until the window has really loaded that topic. Two tests
 * open no help window and compare the text of a help page with live menus or rows.
 */
#include "app/AppTest.h"
#include "app/LaunchView.h"
#include "discovery/AboutPanel.h"
#include "discovery/HelpCenter.h"
#include "discovery/HelpPageRows.h"
#include "discovery/HelpWindow.h"
#include "discovery/LicenseWindow.h"
#include "discovery/WelcomeRow.h"
#include "support/SampleScenarios.h"
#include "ui/markdown/MarkdownEditorSheet.h"
#include "ui/markdown/PageScript.h"

#include <QClipboard>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace {

/// Waits for the help window to show the top of this page.
void awaitHelpOn(HelpTopic topic)
{
    // Any visible main window ends this wait, even one that was open before. The search below is
    // what singles out the help.
    Drive::await("the help window", [] { return Drive::visibleWindow<QMainWindow>() != nullptr; });
    HelpWindow *help = nullptr;
    Drive::await("the help window", [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            // HelpWindow is looked for among the children of each top-level window, not as a
            // top-level window itself, which is why the title is read through window().
            if (auto *found = window->findChild<HelpWindow *>(); found && found->isVisible())
                help = found;
        }
        return help != nullptr;
    });
    EXPECT_EQ(help->window()->windowTitle(), "Aide de Trevalune");
    // The test runs as a script in the page: the first element under content must carry the
    // topic's slug as its id. A page still showing another topic keeps the wait going.
    awaitTrue(*help->findChild<RichWebView *>(),
              QString("content.firstElementChild.id == '%1'").arg(HelpTopics::slug(topic)));
}

}

TEST_F(AppTest, TheHelpMenuOpensTheHelpOnThePageOfTheHelpCentre)
{
    launch();
    // Selected before the menu is used, so the window has to follow the shared centre and cannot
    // pass by opening on a fixed first page.
    HelpCenter::shared().select(HelpTopic::Board);
    chooseCommand(Drive::window<LaunchView>(), "Aide", "Aide de Trevalune");
    awaitHelpOn(HelpTopic::Board);
}

TEST_F(AppTest, TheShortcutsPageGivesTheKeysOfEveryMenuItem)
{
    const QMap<QString, QString> rows = helpPageRows(HelpTopic::Shortcuts);
    int count = 0;
    for (const QAction *menu : launchOn(titled("Plan"))->menuBar()->actions()) {
        for (const QAction *item : menu->menu()->actions()) {
            // Separators and items without keys have nothing to look up on the page.
            if (item->shortcut().isEmpty())
                continue;
            const QString keys = item->shortcut().toString(QKeySequence::NativeText);
            // An item with no row yields an empty string, which does not start with its keys, so a
            // forgotten item fails here. Text may follow the keys in the row.
            EXPECT_TRUE(rows.value(item->text()).startsWith(keys)) << item->text().toStdString();
            ++count;
        }
    }
    // Without a minimum, menus that came up empty would pass the loop unnoticed.
    EXPECT_GE(count, 15);
}

TEST_F(AppTest, TheStartPageNamesEveryRowOfTheLaunchWindow)
{
    launch();
    const QString page = HelpTopics::page(HelpTopic::Start);
    const QList<WelcomeRow *> rows = Drive::window<LaunchView>()->findChildren<WelcomeRow *>();
    // The loop below would accept an empty list, so the number of rows is checked first.
    EXPECT_EQ(rows.size(), 5);
    for (const WelcomeRow *row : rows)
        EXPECT_TRUE(page.contains("<strong>" + row->title() + "</strong>")) << row->title().toStdString();
}

TEST_F(AppTest, TheHelpOfTheTextEditorTurnsTheHelpWindowToFormatting)
{
    // Starting on another topic makes the later change to Formatting prove that the sheet's button
    // turned the page.
    HelpCenter::shared().select(HelpTopic::Start);
    launchOn(titled("Plan", SampleScenarios::lesson()));
    Drive::press(Qt::Key_F1);
    awaitHelpOn(HelpTopic::Start);

    Drive::click(editor(), "Agrandir et modifier : Consignes pour les élèves");
    Drive::click(Drive::window<MarkdownEditorSheet>(), "Aide");
    awaitHelpOn(HelpTopic::Formatting);
    EXPECT_EQ(HelpCenter::shared().anchor(), "mise-en-forme");
}

TEST_F(AppTest, TheAboutPanelAndTheLicencesOpenFromTheHelpMenu)
{
    launch();
    chooseCommand(Drive::window<LaunchView>(), "Aide", "À propos de Trevalune");
    const QStringList about = Drive::labels(Drive::window<AboutPanel>());
    EXPECT_TRUE(about.contains("Trevalune"));
    EXPECT_TRUE(std::ranges::any_of(about, [](const QString &label) { return label.startsWith("Version 0."); }));
    Drive::press(Qt::Key_Escape);
    Drive::await("the panel to close", [] { return !Drive::visibleWindow<AboutPanel>(); });

    chooseCommand(Drive::window<LaunchView>(), "Aide", "Licence et crédits");
    Drive::await("the licences", [] { return Drive::visibleWindow<QMainWindow>() != nullptr; });
    LicenseWindow *licenses = nullptr;
    // The first wait can end on the launch window, so the licence window is searched for by its
    // content, as in awaitHelpOn.
    Drive::await("the licences", [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *found = window->findChild<LicenseWindow *>(); found && found->isVisible())
                licenses = found;
        }
        return licenses != nullptr;
    });
    auto *text = licenses->findChild<QPlainTextEdit *>();
    EXPECT_FALSE(text->isVisible()) << "The full text waits to be asked for.";

    Drive::click(licenses, "Afficher le texte complet");
    EXPECT_TRUE(text->isVisible());
    EXPECT_TRUE(text->toPlainText().contains("The Qt Company"));
    EXPECT_TRUE(text->toPlainText().contains("GNU LESSER GENERAL PUBLIC LICENSE"));
    // Chosen while the full text is unfolded: the same text box must change to the new component's
    // licence.
    Drive::click(licenses, "KaTeX");
    EXPECT_TRUE(text->toPlainText().contains("Khan Academy"));
    EXPECT_FALSE(text->toPlainText().contains("manque"));

    Drive::click(licenses, "Masquer le texte complet");
    EXPECT_FALSE(text->isVisible());
    // Checked last, with the text folded again, so the hidden box belongs to the state being
    // examined.
    EXPECT_EQ(Drive::silentTabStops(), QStringList{});
}

TEST_F(AppTest, TheEditMenuCopiesFromTheHelpPage)
{
    launch();
    HelpCenter::shared().select(HelpTopic::Start);
    chooseCommand(Drive::window<LaunchView>(), "Aide", "Aide de Trevalune");
    awaitHelpOn(HelpTopic::Start);
    QMainWindow *help = nullptr;
    // No wait is needed here, because awaitHelpOn has already seen the window. The enclosing main
    // window is kept because chooseCommand works on its menu bar.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *found = window->findChild<HelpWindow *>(); found && found->isVisible())
            help = qobject_cast<QMainWindow *>(found->window());
    }
    ASSERT_TRUE(help);
    auto *page = help->findChild<RichWebView *>();
    Drive::click(page, page->rect().center());
    // The focus goes to a widget inside the web view, not to the view itself, hence the ancestor
    // test. The Edit commands below need the page to have the keyboard.
    Drive::await("the page to take the keyboard", [&] { return page->isAncestorOf(QApplication::focusWidget()); });
    // Emptied so that text left by an earlier copy cannot end the last wait.
    QApplication::clipboard()->clear();

    chooseCommand(help, "Édition", "Tout sélectionner");
    chooseCommand(help, "Édition", "Copier");
    Drive::await("the copied page", [] { return QApplication::clipboard()->text().contains("Bien démarrer"); });
}
