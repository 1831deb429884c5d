/*
 * Compares the menus of the launch window and of an editor with one table, then uses the commands
 * and checks their effect. The table holds the order, the French titles, the shortcuts and the
 * enabled state in both windows. expected() turns it into lines of text and offered() builds the
 * same lines from menus opened with the mouse, so a mismatch reads as plain text. The last two
 * tests choose items through chooseCommand, from an editor and then from one secondary window to
 * the next.
 */
#include "app/AppTest.h"
#include "app/LaunchView.h"
#include "app/SettingsWindow.h"
#include "discovery/HelpWindow.h"
#include "discovery/LicenseWindow.h"
#include "discovery/TemplateLibrary.h"
#include "interchange/views/ScenarioExportView.h"
#include "site/account/views/SiteAccountView.h"
#include "ui/SearchField.h"

#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>

namespace {

struct MenuItem
{
    QString menu;
    QString title; ///< Empty for a separator.
    // As shown on a French keyboard, with Maj for Shift. Empty when the item has no keys.
    QString shortcut;
    bool inLaunchWindow = false; ///< Whether it is enabled there,
    bool inEditor = false;       ///< and in an editor whose scenario has just been edited.
};

// The order counts, because the lists are compared line by line. Separators have their own rows,
// so one that is missing or misplaced fails too.
const MenuItem everyItem[] = {
    {"Fichier", "Nouveau", "Ctrl+N", true, true},
    {"Fichier", "Ouvrir…", "Ctrl+O", true, true},
    {"Fichier", "Ouvrir un fichier récent", "", true, true},
    {"Fichier", "", "", false, false},
    {"Fichier", "Accueil", "Ctrl+Maj+0", true, true},
    {"Fichier", "Mon compte et mes scénarios…", "", true, true},
    {"Fichier", "", "", false, false},
    {"Fichier", "Enregistrer", "Ctrl+S", false, true},
    {"Fichier", "Enregistrer sous…", "Ctrl+Maj+S", false, true},
    {"Fichier", "", "", false, false},
    {"Fichier", "Fermer", "Ctrl+W", true, true},
    {"Fichier", "Quitter", "Ctrl+Q", true, true},
    {"Édition", "Annuler", "Ctrl+Z", false, true},
    {"Édition", "Rétablir", "Ctrl+Maj+Z", false, false},
    {"Édition", "", "", false, false},
    {"Édition", "Couper", "Ctrl+X", false, false},
    {"Édition", "Copier", "Ctrl+C", false, false},
    {"Édition", "Coller", "Ctrl+V", false, false},
    {"Édition", "Tout sélectionner", "Ctrl+A", false, false},
    {"Édition", "", "", false, false},
    {"Édition", "Réglages…", "Ctrl+,", true, true},
    {"Affichage", "Afficher en liste", "Ctrl+1", false, true},
    {"Affichage", "Afficher en colonnes", "Ctrl+2", false, true},
    {"Affichage", "Afficher en grille", "Ctrl+3", false, true},
    {"Affichage", "", "", false, false},
    {"Affichage", "Assistant IA", "Ctrl+Alt+I", false, true},
    {"Scénario", "Ajouter un moment", "Ctrl+Maj+N", false, true},
    {"Scénario", "", "", false, false},
    {"Scénario", "Importer un modèle…", "Ctrl+Maj+M", false, true},
    {"Scénario", "Importer un scénario…", "Ctrl+Maj+I", false, true},
    {"Scénario", "", "", false, false},
    {"Scénario", "Exporter…", "Ctrl+Maj+E", false, true},
    {"Scénario", "", "", false, false},
    {"Scénario", "Rechercher sur le site…", "Ctrl+Alt+F", false, true},
    {"Aide", "Aide de Trevalune", "F1", true, true},
    {"Aide", "Licence et crédits", "", true, true},
    {"Aide", "", "", false, false},
    {"Aide", "À propos de Trevalune", "", true, true},
    {"Aide", "Rechercher les mises à jour…", "", false, false},
};

/// One line per item, as the teacher reads it, with a cross before the disabled ones.
QString line(const QString &menu, const QString &title, const QString &shortcut, bool enabled)
{
    // A disabled Couper gives "Édition × Couper Ctrl+X" and an enabled Nouveau gives "Fichier
    // Nouveau Ctrl+N". A separator never gets a cross and leaves just its menu's name, since
    // simplified() removes the spaces around empty parts.
    return QStringList{menu, title.isEmpty() || enabled ? "" : "×", title, shortcut}.join(' ').simplified();
}

// The pointer to member selects which of the two flags to read, so one table serves both windows.
QStringList expected(bool MenuItem::*enabledIn)
{
    QStringList lines;
    for (const MenuItem &item : everyItem)
        lines.append(line(item.menu, item.title, item.shortcut, item.*enabledIn));
    return lines;
}

/// Opens each menu of the window's bar with the mouse and reads what it offers.
QStringList offered(QMainWindow *window)
{
    // Enabled states can depend on the active window, so this one comes forward before its menus
    // are read.
    Drive::activate(window);
    QMenuBar *bar = window->menuBar();
    QStringList lines;
    for (QAction *title : bar->actions()) {
        Drive::click(bar, bar->actionGeometry(title).center());
        // Items are read once their menu is really on screen, in the state a user would find them.
        Drive::await("a menu", [title] { return QApplication::activePopupWidget() == title->menu(); });
        for (const QAction *item : title->menu()->actions()) {
            // The ampersand marks the access key in a menu's title and is not part of the visible
            // name.
            lines.append(line(title->text().remove('&'), item->text(),
                              item->shortcut().toString(QKeySequence::NativeText), item->isEnabled()));
        }
        title->menu()->close();
        // An open popup would take the click meant for the next title, so each menu must be gone
        // before the loop goes on.
        Drive::await("the menu to close", [] { return !QApplication::activePopupWidget(); });
    }
    return lines;
}

/// The window that shows this content, once it has the keyboard.
template <typename Content>
QMainWindow *windowOf()
{
    QMainWindow *found = nullptr;
    Drive::await("a window", [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *main = qobject_cast<QMainWindow *>(window);
            // The content is a child of the main window, so the class of the content identifies a
            // window whose own type says nothing.
            if (main && main->isVisible() && main->findChild<Content *>())
                found = main;
        }
        return found != nullptr;
    });
    Drive::activate(found);
    return found;
}

/// Waits for a sheet or a dialog of this class, and closes it with Escape.
template <typename Sheet>
void dismiss()
{
    (void)Drive::window<Sheet>();
    // Sent once the sheet has been found, since an earlier Escape would go to the window behind
    // it.
    Drive::press(Qt::Key_Escape);
    Drive::await("the sheet to close", [] { return !Drive::visibleWindow<Sheet>(); });
}

}

TEST_F(AppTest, TheMenusOfferEveryItemInFrench)
{
    launch();
    EXPECT_EQ(offered(Drive::window<LaunchView>()), expected(&MenuItem::inLaunchWindow));

    EditorView *window = launchOn(titled("Plan"));
    // Adding a moment gives the editor something to undo and nothing to redo, which is the state
    // described by the table's last column.
    Drive::press(Qt::CTRL | Qt::SHIFT | Qt::Key_N);
    EXPECT_EQ(offered(window), expected(&MenuItem::inEditor));
}

TEST_F(AppTest, EveryItemOfTheEditorsMenusDoesItsJob)
{
    EditorView *window = launchOn(titled("Plan"));
    const auto choose = [window](const QString &menu, const QString &item) { chooseCommand(window, menu, item); };
    // Reads the scenario again at each call, so the counts below follow every command.
    const auto moments = [this] { return shown().moments().size(); };
    const qsizetype before = moments();

    choose("Scénario", "Ajouter un moment");
    EXPECT_EQ(moments(), before + 1);
    choose("Édition", "Annuler");
    EXPECT_EQ(moments(), before);
    choose("Édition", "Rétablir");
    EXPECT_EQ(moments(), before + 1);
    choose("Fichier", "Enregistrer");
    // Saved after the redo, so the file must hold the added moment.
    EXPECT_EQ(savedAt(plan).moments().size(), before + 1);

    const std::pair<QString, QString> layouts[] = {
        {"Afficher en grille", "grid"}, {"Afficher en liste", "list"}, {"Afficher en colonnes", "columns"}};
    for (const auto &[item, layout] : layouts) {
        choose("Affichage", item);
        // Each layout differs from the one chosen just before, so a command that did nothing would
        // leave the old value and time out.
        EXPECT_TRUE(Drive::waitUntil([&] { return shown().meta()["boardLayout"] == JSONValue(layout); }))
            << qPrintable(item);
    }
    choose("Affichage", "Assistant IA");
    EXPECT_TRUE(window->state().showAssistant().get());
    // The same item opens and closes the assistant, so it is chosen twice.
    choose("Affichage", "Assistant IA");
    EXPECT_FALSE(window->state().showAssistant().get());

    choose("Scénario", "Importer un modèle…");
    dismiss<TemplateLibrary>();
    choose("Scénario", "Importer un scénario…");
    dismiss<QFileDialog>();
    choose("Scénario", "Exporter…");
    dismiss<ScenarioExportView>();
    choose("Scénario", "Rechercher sur le site…");
    // This command opens no sheet: it moves the keyboard to a search field.
    EXPECT_NE(qobject_cast<SearchField *>(QApplication::focusWidget()), nullptr);
    EXPECT_EQ(moments(), before + 1) << "None of the sheets has changed the scenario.";

    choose("Fichier", "Fermer");
    EXPECT_TRUE(Drive::waitUntil([this] { return app->documents().documents().isEmpty(); }));
}

TEST_F(AppTest, TheMenusOfTheOtherWindowsOpenWhatTheyName)
{
    launch();
    chooseCommand(Drive::window<LaunchView>(), "Fichier", "Mon compte et mes scénarios…");
    QMainWindow *account = windowOf<SiteAccountView>();
    EXPECT_EQ(account->windowTitle(), "Mon compte et mes scénarios");
    // Closed so that the Accueil command of the account window has to bring it back.
    chooseCommand(Drive::window<LaunchView>(), "Fichier", "Fermer");
    Drive::await("the launch window to close", [] { return !Drive::visibleWindow<LaunchView>(); });

    chooseCommand(account, "Fichier", "Accueil");
    (void)Drive::window<LaunchView>();
    chooseCommand(account, "Aide", "Aide de Trevalune");
    // Kept in a QPointer because the window is destroyed later in the test, and the null pointer
    // then signals that it has closed.
    const QPointer<QMainWindow> help = windowOf<HelpWindow>();
    chooseCommand(help, "Aide", "Licence et crédits");
    QMainWindow *licenses = windowOf<LicenseWindow>();
    chooseCommand(licenses, "Édition", "Réglages…");
    auto *settings = Drive::window<SettingsWindow>();

    chooseCommand(help, "Fichier", "Ouvrir…");
    // The file lies outside the scenario folder and is opened in place, as the path below
    // confirms.
    Drive::chooseFile(elsewhere.write("Autre.json", fileOf(titled("Autre"))));
    EXPECT_EQ(editor()->document().file()->path(), elsewhere.path("Autre.json"));
    chooseCommand(help, "Fichier", "Nouveau");
    // The opened file and the new document make two, although both were asked for from the help
    // window.
    Drive::await("a new document", [this] { return app->documents().documents().size() == 2; });
    EXPECT_FALSE(editor()->state().isStarted());

    chooseCommand(help, "Fichier", "Fermer");
    Drive::await("the help to close", [&] { return !help; });
    // Quitting from the settings window must end the whole application, including the editors
    // still open.
    chooseCommand(settings, "Fichier", "Quitter");
    EXPECT_TRUE(Drive::waitUntil([this] { return hasFinished; }));
}
