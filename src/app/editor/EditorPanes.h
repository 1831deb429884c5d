#pragma once

#include "app/editor/EditorParts.h"

/// Where each pane of the editor is made, and given what it needs of the window.
namespace EditorPanes {

[[nodiscard]] QWidget *make(StudioPane pane, const EditorParts &editor);

/// The assistant as a side panel.
[[nodiscard]] QWidget *makeInspector(const EditorParts &editor);

}
