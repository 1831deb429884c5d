#pragma once

#include <QString>

#include <functional>

/// What the menus can ask of an editor window.
struct EditorActions
{
    std::function<void()> addMoment;
    std::function<void()> openModels;
    std::function<void()> importFile;
    std::function<void()> exportScenario;
    std::function<void()> toggleAssistant;
    std::function<void(const QString &layout)> setLayout;
    std::function<void()> searchSite;
};
