#pragma once

#include "app/AppContext.h"
#include "document/ScenarioFolder.h"

#include <QMainWindow>

/// The launch window. Whatever is started from it lives in a file of the scenarios folder from the outset.
class LaunchView : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr auto failureTitle = "Impossible d’ouvrir le scénario";

    explicit LaunchView(const AppContext &app);

private:
    void createBlank();
    void showModels();
    void importFile();
    void open(const Scenario &scenario, ScenarioFolder::Start start);
    void openUntitled(const Scenario &scenario, ScenarioFolder::Start start);
    void showError(const QString &message);

    const AppContext &m_app;
};
