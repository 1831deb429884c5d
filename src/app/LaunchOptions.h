#pragma once

#include "app/editor/StudioPane.h"

#include <QStringList>

#include <optional>

/// What the command line asks for. Every editor window of the run obeys it.
struct LaunchOptions
{
    bool forcedDark = false;
    std::optional<StudioPane> pane;
    bool showAssistant = false;
    bool showModels = false;
    bool showExport = false;
    bool collaborationDemo = false;
    QStringList files; ///< Absolute paths.

    /// Takes the arguments that follow the program's name. Options match exactly, and unknown ones are ignored.
    [[nodiscard]] static LaunchOptions parse(const QStringList &arguments);
};
