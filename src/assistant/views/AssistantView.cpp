/*
 * Puts the header, the transcript and the footer around one shared state, and answers the requests
 * for settings, files and review that reach it as signals. Events of the watcher count only while
 * the pane is visible. In creation mode the first showing starts a chain: `prepareCreation` waits
 * for open dialogs to go, `startCreation` restores the settings, then either `welcome` begins the
 * conversation or the settings open. A proposal is written to the scenario only by
 * `applyProposal`, which the review sheet is given as a callback.
 */
#include "assistant/views/AssistantView.h"

#include "ai/accounts/AIServices.h"
#include "assistant/attachments/AssistantDocumentReader.h"
#include "assistant/views/AISettingsSheet.h"
#include "assistant/views/AssistantFooter.h"
#include "assistant/views/AssistantHeader.h"
#include "assistant/views/ChatTranscript.h"
#include "assistant/views/ProposalReview.h"
#include "model/ScenarioError.h"
#include "model/ScenarioMerge.h"
#include "platform/WhileAlive.h"
#include "ui/Divider.h"
#include "ui/FileChooser.h"

namespace {

/// One write, and so one undo step, that keeps what the teacher has changed since the request.
void applyProposal(const AssistantView::Host &host, const Scenario &baseline, const Scenario &proposal)
{
    // Read when the proposal is applied, not when the sheet opens. Throwing before the write
    // leaves both the scenario and the model as they were.
    if (host.readOnly.get())
        throw ScenarioError::invalid(
            "Ce scénario vous est partagé en consultation : la proposition n’a pas été appliquée.");
    // The present scenario is read here, so edits made while the sheet was open enter the merge.
    // The model and the window are told only after the write.
    host.scenario.set(ScenarioMerge::merge(baseline, proposal, host.scenario.get()));
    host.model.applied();
    host.onApplied();
}

QDialog *dialogOver(const QWidget *window)
{
    // Hidden dialogs stay children of the window until they are deleted, hence the test of
    // visibility.
    const QList<QDialog *> dialogs = window->findChildren<QDialog *>(Qt::FindDirectChildrenOnly);
    const auto found = std::ranges::find_if(dialogs, &QWidget::isVisible);
    return found == dialogs.end() ? nullptr : *found;
}

}

AssistantView::AssistantView(const Host &host, Mode mode, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
    , m_state(host.model, host.services, mode)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(new AssistantHeader(m_state));
    column->addWidget(new Divider);
    column->addWidget(new ChatTranscript(m_state), 1);
    column->addWidget(new AssistantFooter(m_state, host.scenario));

    connect(&m_state, &AssistantPaneState::settingsRequested, this, &AssistantView::showSettings);
    connect(&m_state, &AssistantPaneState::filesRequested, this, &AssistantView::chooseFiles);
    connect(&m_state, &AssistantPaneState::reviewRequested, this, &AssistantView::showReview);
    followSettings();
}

void AssistantView::showEvent(QShowEvent *event)
{
    // Spontaneous events come from the window system, as when a minimised window returns; the pane
    // isn't being opened then.
    if (event->spontaneous())
        return;
    m_state.watcher.prepareAccount();
    // `exchange` returns the former value: false on the first showing, which schedules the
    // preparation, and true on later ones. The zero timer lets the showing finish before dialogs
    // are looked for.
    if (m_state.creationMode && !std::exchange(m_preparedCreation, true))
        QTimer::singleShot(0, this, &AssistantView::prepareCreation);
}

void AssistantView::followSettings()
{
    const auto whileShown = [this](auto signal, auto react) {
        // Visibility is tested when the signal arrives, so a hidden pane neither cancels a reply
        // nor begins a conversation.
        connect(&m_state.watcher, signal, this, [this, react] {
            if (isVisible())
                react();
        });
    };
    whileShown(&ModelWatcher::interrupted, [this] { m_state.model.cancel(); });
    whileShown(&ModelWatcher::providerChanged, [this] { m_state.watcher.prepareAccount(); });
    whileShown(&ModelWatcher::becameReady, [this] { welcome(); });
}

void AssistantView::showSettings()
{
    auto *sheet = new AISettingsSheet(m_state.services, this);
    // Followed for as long as the sheet lives, so its button turns to "Commencer" as soon as a
    // model is ready.
    m_state.follow(sheet, [this, sheet] {
        sheet->setButtonTitle(m_state.creationMode && m_state.ready() ? "Commencer" : AISettingsSheet::doneTitle);
    });
    sheet->open();
}

void AssistantView::chooseFiles()
{
    FileChooser::openSeveral(this, "Ajouter des fichiers", {"Documents", AssistantDocumentReader::contentTypes()},
                             FileChooser::documentsFolder(), [this](const QStringList &paths) {
                                 m_state.model.attach(paths);
                                 emit m_state.focusRequested();
                             });
}

void AssistantView::showReview()
{
    // Copies, which the callback also holds along with a copy of the host. It never refers to the
    // pane, so it still works if the pane goes first.
    const Scenario proposal = m_state.model.proposal().value();
    const Scenario baseline = m_state.model.baseline().value();
    (new ProposalReview(m_host.scenario, proposal, baseline, std::bind_front(applyProposal, m_host, baseline, proposal),
                        this))
        ->open();
}

/// A new document first asks where scenarios are kept, and may then be reopened in another window.
void AssistantView::prepareCreation()
{
    // Looks again after each dialog, as another may have opened. The call is queued because
    // `destroyed` is sent from inside the dialog's destructor.
    if (const QDialog *question = dialogOver(window()))
        connect(question, &QObject::destroyed, this, &AssistantView::prepareCreation, Qt::QueuedConnection);
    else if (isVisible() && m_state.model.messages().isEmpty())
        startCreation();
}

QCoro::Task<> AssistantView::startCreation()
{
    AIServices &services = m_state.services;
    QCoro::Task<bool> restoring = whileAlive(this, services.settings.restoreForCreation(std::bind_front(
                                                       &AICredentials::isAvailable, &services.credentials)));
    try {
        // The pane may have been hidden, or a dialog opened, during this wait, so both are checked
        // again before the settings are shown. If the pane is destroyed, the wait ends in the
        // exception below and no member is touched.
        const bool isRestored = co_await restoring;
        if (isRestored)
            welcome();
        else if (isVisible() && !dialogOver(window()))
            showSettings();
    } catch (const CancellationError &) {
        // The pane has gone.
    }
}

void AssistantView::welcome()
{
    // `becameReady` also arrives in editing mode, where no creation may begin.
    if (!m_state.creationMode || !m_state.ready())
        return;
    m_state.model.beginCreation();
    emit m_state.focusRequested();
}
