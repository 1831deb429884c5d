#pragma once

/// What the editor's detail column can show, in the order of the sidebar.
enum class StudioPane { Board, Settings, Analysis, Chronology, Assistant };
