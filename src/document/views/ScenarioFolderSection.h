#pragma once

#include "core/Preferences.h"
#include "ui/FormSection.h"

/// The part of the settings that shows the scenarios folder and changes it.
class ScenarioFolderSection : public FormSection
{
    Q_OBJECT

public:
    explicit ScenarioFolderSection(Preferences &preferences, QWidget *parent = nullptr);
};
