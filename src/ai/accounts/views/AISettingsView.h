#pragma once

#include "ai/accounts/AISetupModel.h"

#include <QScrollArea>

class AIAccountSettingsPanel;
class AIServerPanel;

/// The settings form, for a window or a sheet: the scenarios folder, the AI provider and the teaching context.
/// It connects what it can when it appears, and gives up what is under way when it goes.
class AISettingsView : public QScrollArea
{
    Q_OBJECT

public:
    explicit AISettingsView(AIServices &services, QWidget *parent = nullptr);
    ~AISettingsView() override;

    /// The form is as wide as this always, and this tall where the screen has room for it: it scrolls.
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void followConfiguration();
    void prepare(AISetupModel::Detection detection);
    void cancel();
    void comeToFront();

    AIServices &m_services;
    AISetupModel m_setup;
    AIAccountSettingsPanel *m_accountPanel;
    AIServerPanel *m_serverPanel;
    AIConfiguration m_shown;
};
