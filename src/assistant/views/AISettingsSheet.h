#pragma once

#include "ui/Sheet.h"

struct AIServices;
class StudioButton;

/// The settings form over the window that needs a model.
class AISettingsSheet : public Sheet
{
    Q_OBJECT

public:
    static constexpr auto doneTitle = "Terminé";

    AISettingsSheet(AIServices &services, QWidget *opener);

    /// Renames the button that closes the sheet.
    void setButtonTitle(const QString &title);

private:
    StudioButton *m_button;
};
