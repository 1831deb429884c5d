/*
 * Declares the panel for providers reached by address, which shows and hides its rows as the
 * settings and the setup model change. Both are held by reference and must outlive the panel.
 */
#pragma once

#include "core/Binding.h"

#include <QWidget>

class AISettingsStore;
class AISetupModel;
class FormSection;
class StatusMessage;
class StudioButton;

/// The model and the advanced options of a provider that is reached by its address.
class AIServerPanel : public QWidget
{
    Q_OBJECT

public:
    AIServerPanel(AISettingsStore &settings, AISetupModel &setup, QWidget *parent = nullptr);

    // AISettingsView clicks this button on Return or Enter while it is visible.
    [[nodiscard]] StudioButton *connectionButton() const { return m_connect; }

    /// Goes back to picking the model from the list.
    void leaveManualMode() { m_manualModel.set(false); }

private:
    void buildModelSection();
    void buildAdvancedSection();
    void refreshModelSection();
    void refreshAdvancedSection();
    [[nodiscard]] QString connectionTitle() const;

    AISettingsStore &m_settings;
    AISetupModel &m_setup;
    // Held by the panel and not written to the settings, so a new panel starts with the advanced
    // options closed and the manual mode off.
    Binding<bool> m_advanced = Binding<bool>::holding(false);
    Binding<bool> m_manualModel = Binding<bool>::holding(false);

    FormSection *m_modelSection;
    QWidget *m_modelRow = nullptr;
    QWidget *m_hintRow = nullptr;
    StudioButton *m_connect = nullptr;
    StatusMessage *m_status = nullptr;

    FormSection *m_advancedSection;
    QWidget *m_endpointRow = nullptr;
    QWidget *m_keyRow = nullptr;
    QWidget *m_manualRow = nullptr;
    QWidget *m_modelNameRow = nullptr;
    StudioButton *m_removeKey = nullptr;
    StudioButton *m_resetEndpoint = nullptr;
};
