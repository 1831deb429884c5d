#pragma once

#include "core/Preferences.h"

#include <QWidget>

/// The part of the settings that shows the scenarios folder and changes it.
class ScenarioFolderSection : public QWidget
{
    Q_OBJECT

public:
    explicit ScenarioFolderSection(Preferences &preferences, QWidget *parent = nullptr);
};
