#include "app/editor/EditorView.h"

#include "app/AppMenuBar.h"
#include "app/HelpCommands.h"
#include "app/editor/EditorDetail.h"
#include "app/editor/EditorPanes.h"
#include "app/editor/EditorSidebar.h"
#include "app/editor/EditorToolbar.h"
#include "app/editor/SaveProblemBanner.h"
#include "assistant/views/fieldhelp/FieldAIButton.h"
#include "discovery/WelcomeView.h"
#include "document/ScenarioFolder.h"
#include "site/account/SiteAccountModel.h"
#include "site/sync/SiteSyncWorkspace.h"
#include "ui/InitialFocusReset.h"
#include "ui/Platform.h"
#include "ui/StudioSplitter.h"
#include "ui/Theme.h"

#include <QScreen>
#include <QShowEvent>

namespace {

constexpr QSize smallestSize(940, 600);
constexpr QSize defaultSize(1320, 840);
constexpr StudioSplitter::Widths sidebarWidths{.minimum = 210, .ideal = 250, .maximum = 340};
constexpr StudioSplitter::Widths inspectorWidths{.minimum = 320, .ideal = 370, .maximum = 520};

/// The detail column, and beside it the assistant, which is made when it is first asked for.
QWidget *makeDetailAndInspector(const EditorParts &editor)
{
    auto *splitter = new StudioSplitter;
    splitter->addMainColumn(new EditorDetail(editor));
    editor.state.showAssistant().observe(splitter, [splitter, &editor](bool shown) {
        if (shown && splitter->count() == 1)
            splitter->addSideColumn(EditorPanes::makeInspector(editor), inspectorWidths);
        if (QWidget *inspector = splitter->widget(1))
            inspector->setVisible(shown);
    });
    return splitter;
}

/// Beside the assistant, the board keeps at least the room that the assistant takes. A window too narrow for the
/// sidebar as well lets the sidebar step aside until the assistant closes or the window widens.
class SidebarMakesWay : public QObject
{
public:
    SidebarMakesWay(StudioSplitter *studio, QWidget *sidebar, const Binding<bool> &showAssistant)
        : QObject(studio)
        , m_studio(studio)
        , m_sidebar(sidebar)
        , m_showAssistant(showAssistant)
    {
        studio->installEventFilter(this);
        showAssistant.observe(this, [this](bool) { follow(); });
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            follow();
        return false;
    }

private:
    void follow()
    {
        const int board =
            m_studio->width() - sidebarWidths.minimum - inspectorWidths.minimum - 2 * m_studio->handleWidth();
        m_sidebar->setHidden(m_showAssistant.get() && board < inspectorWidths.minimum);
    }

    StudioSplitter *m_studio;
    QWidget *m_sidebar;
    Binding<bool> m_showAssistant;
};

QWidget *makeStudio(const EditorParts &editor)
{
    auto *work = new QWidget;
    auto *column = new QVBoxLayout(work);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(new EditorToolbar(editor));
    column->addWidget(new SaveProblemBanner(editor.document, work));
    column->addWidget(makeDetailAndInspector(editor), 1);

    auto *studio = new StudioSplitter;
    auto *sidebar = new EditorSidebar(editor);
    studio->addSideColumn(sidebar, sidebarWidths);
    studio->addMainColumn(work);
    new SidebarMakesWay(studio, sidebar, editor.state.showAssistant());
    return studio;
}

}

EditorView::EditorView(DocumentController::Document document, const AppContext &app)
    : m_document(std::move(document))
    , m_state(*m_document, app.options)
    , m_documentFlows(*m_document, app, this)
    , m_flows(m_state, m_documentFlows, app, this)
    , m_assistant(app.ai())
    , m_siteSearch(app.siteSearch)
    , m_collaboration([account = app.account] {
        const SiteAccountModel *model = account ? account() : nullptr;
        return model && model->networkAvailable();
    })
    , m_presence(&m_collaboration)
    , m_parts{app,          m_state,         m_documentFlows,   m_flows,         m_assistant,
              m_siteSearch, m_collaboration, m_linkedToAccount, makeContext(app)}
{
    setMinimumSize(smallestSize);
    resize(defaultSize);
    if (app.options.forcedDark)
        Theme::forceDark(this);
    setMenuBar(new AppMenuBar(app, &m_documentFlows, m_flows.actions()));
    showTitle();
    if (m_state.isStarted())
        showStudio();
    else
        showWelcome();

    connect(m_document.get(), &OpenDocument::pathChanged, this, &EditorView::showTitle);
    m_document->scenario().observe(this, [this](const Scenario &) { showTitle(); });
    connect(&m_state, &EditorState::entered, this, [this] {
        showStudio();
        if (!m_document->file())
            m_documentFlows.adoptIntoFolder();
    });
    QTimer::singleShot(0, this, &EditorView::runOpeningFlows);

    if (SiteAccountModel *account = app.account ? app.account() : nullptr) {
        connect(account, &ChangeNotifier::changed, this, [this] {
            followAccount();
            followUploadReadiness();
        });
    }
    // The document may be linked to the account, or let go of it, while it is open.
    connect(m_document.get(), &ChangeNotifier::changed, this, [this] {
        followAccount(true);
        followUploadReadiness();
    });
    followAccount();
}

/// The widgets hold bindings to the members, which would otherwise go before them.
EditorView::~EditorView()
{
    m_sync.reset();
    while (auto *child = findChild<QWidget *>({}, Qt::FindDirectChildrenOnly))
        delete child;
}

/// The window goes away when its document closes, which the teacher may refuse.
void EditorView::closeEvent(QCloseEvent *event)
{
    m_documentFlows.close();
    event->setAccepted(isHidden());
}

void EditorView::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        followUploadReadiness(true);
}

EditorContext EditorView::makeContext(const AppContext &app)
{
    OpenDocument *document = m_document.get();
    const auto fieldHelp = [&app](const QString &label, const Binding<QString> &text, const FieldAIPurpose &purpose,
                                  const EditorContext &context) {
        return new FieldAIButton({label, text, purpose, context}, app.ai());
    };
    return {.preferences = &app.preferences,
            .readOnly = {std::bind_front(&OpenDocument::isReadOnly, document),
                         std::bind_front(&OpenDocument::setReadOnly, document), document},
            .showHelp = std::bind_front(&HelpCommands::showPage, std::cref(app)),
            .presence = &m_presence,
            .fieldHelp = fieldHelp,
            .fieldAIScenario = document->scenario()};
}

void EditorView::showWelcome()
{
    setCentralWidget(new WelcomeView({.create = [this] { m_state.enter(StudioPane::Settings); },
                                      .models = [this] { m_flows.showModels(); },
                                      .open = [this] { m_flows.showImport(); },
                                      .createWithAI = [this] { m_state.enter(StudioPane::Assistant); }}));
}

void EditorView::showStudio()
{
    if (m_parts.app.options.collaborationDemo)
        m_collaboration.showDemo(m_document->scenario().get());
    setCentralWidget(makeStudio(m_parts));
    InitialFocusReset::apply(this);
    m_parts.app.dismissWelcome();
}

void EditorView::showTitle()
{
    // Qt takes a single "[*]" for the place of a modification mark.
    setWindowTitle(m_document->displayName().replace("[*]", "[*][*]") + " — Trevalune");
}

void EditorView::runOpeningFlows()
{
    if (m_document->file() && !m_document->savesAutomatically())
        m_documentFlows.adoptIntoFolder();
    if (isHidden())
        return;
    if (m_parts.app.options.showModels)
        m_flows.showModels();
    if (m_parts.app.options.showExport)
        m_flows.showExport();
}

/// Keeps an observer while the document belongs to the account's workspace, and a new one for a new workspace.
void EditorView::followAccount(bool documentOnly)
{
    SiteAccountModel *account = m_parts.app.account ? m_parts.app.account() : nullptr;
    SiteSyncWorkspace *workspace = account ? account->workspace() : nullptr;
    const std::optional<SyncDocumentIdentity> identity = m_document->content().get().syncIdentity;
    const bool linked = workspace && identity && identity->accountKey == workspace->account().key;
    if (!linked) {
        m_sync.reset();
        m_syncWorkspace = nullptr;
    } else if (m_syncWorkspace != workspace) {
        // Set first: the observer may write to the document while it is made.
        m_sync.reset();
        m_syncWorkspace = workspace;
        m_sync = std::make_unique<DocumentSyncObserver>(
            *m_document, Binding<Scenario>::holding(m_document->scenario().get()), *workspace, &m_collaboration,
            [account] { return account->networkAvailable(); },
            [this](const QString &text) { m_documentFlows.showMessage(Platform::wording(text)); });
    } else if (m_sync && !documentOnly) {
        m_sync->updatePresence();
    }
    m_linkedToAccount.set(linked);
}

UploadReadiness EditorView::uploadReadiness() const
{
    const ScenarioDocument content = m_document->content().get();
    const SiteAccountModel *account = m_parts.app.account ? m_parts.app.account() : nullptr;
    return {.pending = content.pendingUpload && !content.syncIdentity,
            .connected = account && account->networkAvailable(),
            .hasContent = ScenarioFolder::hasContent(content.scenario)};
}

/// Tries the link when the window comes on screen, and again whenever what it depends on changes.
void EditorView::followUploadReadiness(bool appeared)
{
    const UploadReadiness readiness = uploadReadiness();
    if (!appeared && (isHidden() || readiness == m_uploadReadiness))
        return;
    m_uploadReadiness = readiness;
    linkNewScenarioToAccount();
}

/// A scenario made on this computer becomes a record of the account as soon as the account can take it. What
/// is missing (no account, no file yet, nothing written in it) is simply waited for.
void EditorView::linkNewScenarioToAccount()
{
    SiteAccountModel *account = m_parts.app.account ? m_parts.app.account() : nullptr;
    ScenarioDocument content = m_document->content().get();
    if (!m_state.isStarted() || !content.pendingUpload || content.syncIdentity || !m_document->file() || !account
        || !account->networkAvailable() || !account->workspace() || !ScenarioFolder::hasContent(content.scenario))
        return;
    try {
        content.syncIdentity = account->workspace()->addLocal(content.scenario);
    } catch (const UserError &error) {
        m_documentFlows.showMessage(error.message());
        return;
    }
    // Not an edit of the scenario: saved, and never undone. The observer that it brings starts from here.
    content.pendingUpload = false;
    m_document->content().set(content);
}
