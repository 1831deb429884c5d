/*
 * Gathers what the menus and the editor can start: adding moments, replacing the scenario,
 * exporting, sharing and synchronising. Most flows commit the pending edit first, so that the
 * sheet or the change that follows works on what is really on screen. An incoming scenario, from a
 * model or a file, goes through replaceOrConfirm, which decides between refusing, replacing at
 * once and asking. The account can be absent at any moment, so each flow that needs it looks it up
 * again.
 */
#include "app/editor/EditorFlows.h"

#include "app/Windows.h"
#include "board/BoardActions.h"
#include "board/BoardEdits.h"
#include "discovery/TemplateLibrary.h"
#include "document/views/ScenarioChoosers.h"
#include "interchange/views/ScenarioExportView.h"
#include "site/account/SiteAccountModel.h"
#include "site/account/SiteDocumentOpener.h"
#include "site/account/views/ScenarioShareSheet.h"
#include "site/account/views/ScenarioSyncSheet.h"
#include "site/sync/SiteSyncError.h"
#include "ui/Alert.h"

EditorFlows::EditorFlows(EditorState &state, DocumentFlows &document, const AppContext &app, QWidget *window)
    : m_state(state)
    , m_document(document)
    , m_app(app)
    , m_window(window)
{
}

// The functions hold this object and must not be called after it is gone.
EditorActions EditorFlows::actions()
{
    // Wraps an action so that it does nothing until the scenario is started. The state is read at
    // each call, not when the menus receive the action, and any arguments are passed on, as
    // setLayout needs. Opening a model or importing a file stays unwrapped, since either can be
    // what starts the scenario.
    const auto onceStarted = [this](auto action) {
        return [this, action](const auto &...arguments) {
            if (m_state.isStarted())
                action(arguments...);
        };
    };
    return {.addMoment = onceStarted([this] { addMoment(); }),
            .openModels = [this] { showModels(); },
            .importFile = [this] { showImport(); },
            .exportScenario = onceStarted([this] { showExport(); }),
            .toggleAssistant = onceStarted([this] { toggleAssistant(); }),
            .setLayout = onceStarted([this](const QString &layout) {
                // Committed before the pane changes, which removes the field that may hold the
                // edit.
                Windows::commitPendingEdit();
                m_state.pane().set(StudioPane::Board);
                m_state.boardLayout().set(layout);
            }),
            .searchSite = onceStarted([this] { emit siteSearchRequested(); })};
}

void EditorFlows::addMoment()
{
    if (m_state.document().isReadOnly())
        return;
    Windows::commitPendingEdit();
    QString id;
    // The id is filled in during the update and used only after it, when the scenario already
    // contains the moment to reveal.
    m_state.scenario().update([&](Scenario &scenario) { id = BoardEdits::addMoment(scenario); });
    m_state.reveal(id);
}

void EditorFlows::confirmMomentDeletion(const QString &id)
{
    BoardActions::askToRemoveMoment(m_state.scenario(), id, m_window);
}

// A new document that is not started and has no moments is replaced without a question. So is a
// started one that still equals the blank scenario. One that has only been given a title no longer
// equals it, and is asked about although it has no moments.
void EditorFlows::replaceOrConfirm(const Scenario &scenario)
{
    const Scenario current = m_state.scenario().get();
    if (m_state.document().isReadOnly()) {
        m_document.showMessage(
            "Ce scénario vous est partagé en consultation : il ne peut pas être remplacé. Importez-le plutôt dans un nouveau scénario.");
    } else if (current.moments().isEmpty() && (!m_state.isStarted() || current == Scenario::blank())) {
        replace(scenario);
    } else {
        // The scenario is copied into the answer's function, because the alert outlives this call.
        Alert::confirm(m_window, "Remplacer le scénario ouvert ?",
                       "Vous pourrez revenir à la version précédente avec Édition → Annuler.", "Remplacer",
                       StudioButton::Look::Prominent, [this, scenario] { replace(scenario); });
    }
}

// Reading the file gives either a scenario or a message, and the message uses the window's single
// alert.
void EditorFlows::showImport()
{
    ScenarioChoosers::importFile(
        m_window, [this](const Scenario &scenario) { replaceOrConfirm(scenario); },
        [this](const QString &message) { m_document.showMessage(message); });
}

void EditorFlows::showModels()
{
    Windows::commitPendingEdit();
    (new TemplateLibrary([this](const Scenario &scenario) { replaceOrConfirm(scenario); }, m_window))->open();
}

void EditorFlows::showExport()
{
    // The export works on a copy taken now, so an edit committed later would be missing from it.
    Windows::commitPendingEdit();
    (new ScenarioExportView(m_state.scenario().get(), m_app.preferences, m_window))->open();
}

/// Without a workspace, the sheet says that the account must be connected first.
void EditorFlows::showShare()
{
    // The context may come without an account function, and the function may give null before the
    // account is made.
    SiteAccountModel *account = m_app.account ? m_app.account() : nullptr;
    if (!account)
        return;
    Windows::commitPendingEdit();
    const std::optional<SyncDocumentIdentity> identity = m_state.document().content().get().syncIdentity;
    (new ScenarioShareSheet(identity, account->workspace(), *account, m_window))->open();
}

// Picks one of three ways: the account window when no account is connected, a message when the
// document belongs to another account, and otherwise the sheet. A document that has never been
// linked has no identity and goes to the sheet as well.
void EditorFlows::showAccountAndSync()
{
    SiteAccountModel *account = m_app.account ? m_app.account() : nullptr;
    SiteSyncWorkspace *workspace = account ? account->workspace() : nullptr;
    const std::optional<SyncDocumentIdentity> identity = m_state.document().content().get().syncIdentity;
    if (!workspace)
        m_app.openWindow(AppWindow::SiteAccount);
    else if (identity && identity->accountKey != workspace->account().key)
        m_document.showMessage(SiteSyncError(SiteSyncError::WrongAccount).message());
    else
        showSync();
}

void EditorFlows::showSync()
{
    SiteAccountModel *account = m_app.account ? m_app.account() : nullptr;
    // Checked here too, because the workspace is dereferenced below.
    if (!account || !account->workspace())
        return;
    Windows::commitPendingEdit();
    // These functions run while the sheet is open, long after this method has returned, so they
    // capture nothing local.
    ScenarioSyncSheet::Actions actions{
        .openAccountWindow = [this] { m_app.openWindow(AppWindow::SiteAccount); },
        .openRecord = [this](const QUuid &id,
                             SiteSyncWorkspace &workspace) { m_app.siteDocuments.open(id, workspace); }};
    (new ScenarioSyncSheet(m_state.document().content(), *account->workspace(), *account, std::move(actions), m_window))
        ->open();
}

// The assistant can be the main pane or be shown through a separate setting. From the main pane
// the command returns to the board and leaves the setting alone; from any other pane it flips the
// setting.
void EditorFlows::toggleAssistant()
{
    if (m_state.pane().get() == StudioPane::Assistant)
        m_state.pane().set(StudioPane::Board);
    else
        m_state.showAssistant().set(!m_state.showAssistant().get());
}

/// The hidden keys of an imported file would tie this document to another scenario's record.
void EditorFlows::replace(const Scenario &scenario)
{
    m_state.scenario().set(ScenarioDocument::withoutHiddenKeys(scenario));
    // Comes after the scenario is set, so that the board is entered with the new content.
    m_state.enter(StudioPane::Board);
}
