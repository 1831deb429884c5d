/*
 * Fills the view and scenario menus with items that call an editor's actions. Each item keeps its
 * own copy of the optional set of actions and is enabled only when that set is present, so the
 * same calls serve windows with and without an editor.
 */
#include "app/ScenarioCommands.h"

namespace {

// `action` points to the std::function member to run, which is looked up in the copied set when
// the item is triggered. Dereferencing the optional there relies on the item being disabled when
// it is empty: a disabled action does not trigger.
void addItem(QMenu *menu, const QString &title, const QKeySequence &shortcut,
             const std::optional<EditorActions> &actions, std::function<void()> EditorActions::*action)
{
    menu->addAction(title, shortcut, menu, [actions, action] { (*actions.*action)(); })
        ->setEnabled(actions.has_value());
}

}

void ScenarioCommands::addViewItems(QMenu *menu, const std::optional<EditorActions> &actions)
{
    // On an AZERTY keyboard digits need Shift, so the other character of their key is bound too.
    const struct
    {
        // `layout` is the identifier handed to `setLayout`; `title` is only what the menu shows.
        QString title;
        QString layout;
        QList<QKeySequence> shortcuts;
    } items[] = {
        {"Afficher en liste", "list", {Qt::CTRL | Qt::Key_1, Qt::CTRL | Qt::Key_Ampersand}},
        {"Afficher en colonnes", "columns", {Qt::CTRL | Qt::Key_2, Qt::CTRL | Qt::Key_Eacute}},
        {"Afficher en grille", "grid", {Qt::CTRL | Qt::Key_3, Qt::CTRL | Qt::Key_QuoteDbl}},
    };
    for (const auto &item : items) {
        // These items bypass `addItem`, which takes a single shortcut and an action without
        // arguments. The layout name is copied into the handler because the array ends with this
        // function.
        QAction *action =
            menu->addAction(item.title, menu, [actions, layout = item.layout] { actions->setLayout(layout); });
        action->setShortcuts(item.shortcuts);
        action->setEnabled(actions.has_value());
    }
    menu->addSeparator();
    addItem(menu, "Assistant IA", Qt::CTRL | Qt::ALT | Qt::Key_I, actions, &EditorActions::toggleAssistant);
}

void ScenarioCommands::addScenarioItems(QMenu *menu, const std::optional<EditorActions> &actions)
{
    addItem(menu, "Ajouter un moment", Qt::CTRL | Qt::SHIFT | Qt::Key_N, actions, &EditorActions::addMoment);
    menu->addSeparator();
    addItem(menu, "Importer un modèle…", Qt::CTRL | Qt::SHIFT | Qt::Key_M, actions, &EditorActions::openModels);
    addItem(menu, "Importer un scénario…", Qt::CTRL | Qt::SHIFT | Qt::Key_I, actions, &EditorActions::importFile);
    menu->addSeparator();
    addItem(menu, "Exporter…", Qt::CTRL | Qt::SHIFT | Qt::Key_E, actions, &EditorActions::exportScenario);
    menu->addSeparator();
    addItem(menu, "Rechercher sur le site…", Qt::CTRL | Qt::ALT | Qt::Key_F, actions, &EditorActions::searchSite);
}
