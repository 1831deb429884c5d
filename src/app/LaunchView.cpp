/*
 * Shows the welcome view and turns each of its choices into an open document. Blank, template,
 * imported and assistant starts all meet in `open`, which asks for the scenarios folder, then
 * opens a file there or falls back to an untitled document. The launch window closes once a
 * document has opened, and stays to show the error otherwise.
 */
#include "app/LaunchView.h"

#include "app/AppMenuBar.h"
#include "core/UserError.h"
#include "discovery/TemplateLibrary.h"
#include "discovery/WelcomeView.h"
#include "document/views/ScenarioChoosers.h"
#include "ui/Alert.h"
#include "ui/Theme.h"

using ScenarioFolder::Start;

LaunchView::LaunchView(const AppContext &app)
    : m_app(app)
{
    setWindowTitle("Trevalune");
    setFixedSize(940, 588);
    if (app.options.forcedDark)
        Theme::forceDark(this);
    // Without a document or editor actions, the bar comes up with those items disabled.
    setMenuBar(new AppMenuBar(app));
    setCentralWidget(new WelcomeView({.create = [this] { createBlank(); },
                                      .models = [this] { showModels(); },
                                      .open = [this] { importFile(); },
                                      .createWithAI = [this] { open(Scenario::blank(), Start::Assistant); },
                                      .account = [this] { m_app.openWindow(AppWindow::SiteAccount); }}));
}

void LaunchView::createBlank()
{
    Scenario scenario = Scenario::blank();
    // Set for this start only; the blank scenario passed to the assistant goes without it.
    scenario.fields.set("topPanelCollapsed", false);
    open(scenario, Start::Editor);
}

void LaunchView::showModels()
{
    (new TemplateLibrary([this](const Scenario &scenario) { open(scenario, Start::Editor); }, this))->open();
}

void LaunchView::importFile()
{
    // Choosing a file and failing to read it end in separate callbacks, so a failed import leaves
    // this window open with its message.
    ScenarioChoosers::importFile(
        this, [this](const Scenario &scenario) { open(scenario, Start::Editor); },
        [this](const QString &message) { showError(message); });
}

void LaunchView::open(const Scenario &scenario, Start start)
{
    // The scenario is captured by value because the folder may be answered after this method has
    // returned. An empty optional means there is no folder to write to, which leads to the
    // untitled document.
    ScenarioFolder::require(this, m_app.preferences, [this, scenario, start](const std::optional<QString> &folder) {
        try {
            if (folder)
                m_app.documents.open(ScenarioFolder::add(scenario, start, *folder));
            else
                openUntitled(scenario, start);
            // Reached only when nothing above threw; a UserError skips it and is shown over the
            // window that is still open.
            close();
        } catch (const UserError &error) {
            showError(error.message());
        }
    });
}

void LaunchView::openUntitled(const Scenario &scenario, Start start)
{
    // `enteredEditor` is set for both starts, while `startWithAI` is true for Start::Assistant
    // alone.
    m_app.documents.openUntitled({.scenario = ScenarioDocument::withoutHiddenKeys(scenario),
                                  .enteredEditor = true,
                                  .startWithAI = start == Start::Assistant});
}

void LaunchView::showError(const QString &message)
{
    Alert::inform(this, failureTitle, message);
}
