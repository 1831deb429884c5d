#include "app/AppTest.h"
#include "app/LaunchView.h"

#include <QMenu>
#include <QMenuBar>

namespace {

struct MenuItem
{
    QString menu;
    QString title; ///< Empty for a separator.
    QString shortcut;
    bool inLaunchWindow = false; ///< Whether it is enabled there,
    bool inEditor = false;       ///< and in an editor whose scenario has just been edited.
};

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
    return QStringList{menu, title.isEmpty() || enabled ? "" : "×", title, shortcut}.join(' ').simplified();
}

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
    Drive::activate(window);
    QMenuBar *bar = window->menuBar();
    QStringList lines;
    for (QAction *title : bar->actions()) {
        Drive::click(bar, bar->actionGeometry(title).center());
        Drive::await("a menu", [title] { return QApplication::activePopupWidget() == title->menu(); });
        for (const QAction *item : title->menu()->actions()) {
            lines.append(line(title->text().remove('&'), item->text(),
                              item->shortcut().toString(QKeySequence::NativeText), item->isEnabled()));
        }
        title->menu()->close();
        Drive::await("the menu to close", [] { return !QApplication::activePopupWidget(); });
    }
    return lines;
}

}

TEST_F(AppTest, TheMenusOfferEveryItemInFrench)
{
    launch();
    EXPECT_EQ(offered(Drive::window<LaunchView>()), expected(&MenuItem::inLaunchWindow));

    EditorView *window = launchOn(titled("Plan"));
    Drive::press(Qt::CTRL | Qt::SHIFT | Qt::Key_N);
    EXPECT_EQ(offered(window), expected(&MenuItem::inEditor));
}
