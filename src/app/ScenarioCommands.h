#pragma once

#include "app/editor/EditorActions.h"

#include <optional>

class QMenu;

/// The menu items that act on an editor. In any other window, which has no actions, they are disabled.
namespace ScenarioCommands {

void addViewItems(QMenu *menu, const std::optional<EditorActions> &actions);
void addScenarioItems(QMenu *menu, const std::optional<EditorActions> &actions);

}
