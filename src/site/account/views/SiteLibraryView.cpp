/*
 * Lists the account's local scenarios and the site designs not yet linked to one, and carries out
 * what their rows ask for. Changes of the model, the workspace or the search end in refresh, which
 * brings rows, notes and toolbar in line and starts a new listing of the site when needed. Work
 * that waits for the site runs in coroutines that carry a Flow by value, so it can finish after
 * the view has gone. They mark their row busy through m_opening or m_deleting beforehand and clear
 * the mark at the end, whether the work succeeded or threw. Failures go to the model's report.
 */
#include "site/account/views/SiteLibraryView.h"

#include "core/Unicode.h"
#include "core/Uuid.h"
#include "site/account/SiteAccountModel.h"
#include "site/account/SiteLibraryDate.h"
#include "site/account/views/SiteAccountControls.h"
#include "site/account/views/SiteLibraryRows.h"
#include "site/sync/SiteShareRole.h"
#include "site/sync/SiteSyncWorkspace.h"
#include "site/sync/views/SiteConflictView.h"
#include "ui/Alert.h"
#include "ui/FormSection.h"
#include "ui/IconButton.h"
#include "ui/InitialFocusReset.h"
#include "ui/Label.h"
#include "ui/Platform.h"
#include "ui/SearchField.h"
#include "ui/Spinner.h"

#include <QPainter>
#include <QScrollArea>

namespace {

constexpr int margin = 24;
constexpr int searchWidth = 260;
constexpr int sectionGap = 22;
constexpr int rowGap = 14;

/// The rows of a section, parted by hairlines.
class RuledRows : public QWidget
{
public:
    RuledRows()
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins({});
        column->setSpacing(rowGap);
    }

protected:
    // A row that is shown, hidden or resized makes the layout ask for a new pass. The hairlines
    // depend on the rows' places, so they are painted again too.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            update();
        return QWidget::event(event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        bool isFirst = true;
        for (int index = 0; index < layout()->count(); ++index) {
            const QWidget *row = layout()->itemAt(index)->widget();
            // The first visible row uses up isFirst and gets no line; hidden rows are passed over
            // without touching it. With A hidden and B and C visible, the one line is above C. If
            // C starts at y 60, the gap of 14 covers 46 to 59 and the line lies at 60 - 15 / 2 =
            // 53.
            if (row && row->isVisible() && !std::exchange(isFirst, false))
                painter.fillRect(QRect(0, row->y() - (rowGap + 1) / 2, width(), 1), StudioStyle::line(palette()));
        }
    }
};

Label *note()
{
    auto *label = new Label({}, TextStyle::Body, Ink::Secondary);
    label->setWordWrap(true);
    return label;
}

QString keyOf(const QUuid &id)
{
    return Uuid::text(id);
}

// m_deleting holds the keys of local records and of site designs together; the prefix keeps the
// two kinds apart. Design 7 becomes "remote-7".
QString keyOf(qint64 designID)
{
    return "remote-" + QString::number(designID);
}

QString titleOf(const QString &name)
{
    return name.isEmpty() ? QString(Scenario::untitled) : name;
}

QString removalTitle(bool sharedWithMe)
{
    return sharedWithMe ? "Quitter ce scénario partagé ?" : "Supprimer ce scénario ?";
}

QString removalAction(bool sharedWithMe)
{
    return sharedWithMe ? "Quitter le partage" : "Supprimer";
}

/// Refreshes the site's list, unless the site may not be asked; a run that gives way to another one is silent.
QCoro::Task<> refreshRun(QPointer<SiteLibraryView> view, QPointer<SiteSyncWorkspace> workspace, SiteAccountModel &model,
                         std::stop_token stop)
{
    try {
        co_await workspace->refresh(stop);
    } catch (const CancellationError &) {
    } catch (...) {
        // The view may have gone during the wait. The model is touched only while the view, which
        // refers to the same model, still exists.
        if (view && !stop.stop_requested())
            model.report(std::current_exception());
    }
}

}

SiteLibraryView::SiteLibraryView(SiteAccountModel &model, Browser::Opener browser, SiteLibraryDocuments documents,
                                 QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_documents(std::move(documents))
    , m_refresh(new IconButton("Actualiser", "refresh", 14))
    , m_refreshing(new Spinner(14))
    , m_menu(new SiteAccountMenu(model, std::move(browser)))
    , m_localList(new RuledRows)
    , m_remoteList(new RuledRows)
    , m_localRows(static_cast<QVBoxLayout *>(m_localList->layout()))
    , m_remoteRows(static_cast<QVBoxLayout *>(m_remoteList->layout()))
    , m_localNote(note())
    , m_remoteNote(note())
{
    m_refresh->setToolTip("Actualiser la liste des scénarios");
    connect(m_refresh, &QPushButton::clicked, this, &SiteLibraryView::refreshNow);
    m_refresh->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));

    auto *toolbar = new QHBoxLayout;
    toolbar->setContentsMargins(margin, 14, margin, 0);
    toolbar->setSpacing(8);
    auto *search = new SearchField("Rechercher un scénario", m_search);
    search->setFixedWidth(searchWidth);
    toolbar->addWidget(search);
    toolbar->addStretch();
    toolbar->addWidget(m_refreshing);
    toolbar->addWidget(m_refresh);
    toolbar->addWidget(m_menu);

    auto *account = new FormSection;
    account->addRow(new SiteLibraryAccountRow(model));
    auto *localSection = new FormSection(Platform::wording("Sur ce Mac"));
    auto *remoteSection = new FormSection("Sur le site");
    // Each section holds both its list and its note; refreshNotes decides which of them is
    // visible.
    for (const auto &[section, list, text] :
         {std::tuple(localSection, m_localList, m_localNote), std::tuple(remoteSection, m_remoteList, m_remoteNote)}) {
        section->addRow(list);
        section->addRow(text);
    }

    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(margin, 16, margin, margin);
    column->setSpacing(sectionGap);
    for (QWidget *section : {account, localSection, remoteSection})
        column->addWidget(section);
    column->addStretch();
    auto *scroll = new QScrollArea;
    scroll->setWidget(form);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins({});
    page->setSpacing(8);
    page->addLayout(toolbar);
    page->addWidget(scroll, 1);

    connect(&m_model, &ChangeNotifier::changed, this, &SiteLibraryView::followWorkspace);
    // Called once by hand, because the model signals changes and not the state it already has.
    followWorkspace();
    connect(m_search.notifier(), &ChangeNotifier::changed, this, &SiteLibraryView::refresh);
}

SiteLibraryView::~SiteLibraryView()
{
    // Calls off the automatic listing, which exists for this view alone. Downloads, syncs and
    // removals take no stop token and run on without the view.
    m_refreshRun.request_stop();
}

void SiteLibraryView::followWorkspace()
{
    if (m_workspace != m_model.workspace()) {
        // Without this, a workspace that has been replaced but still lives would go on refreshing
        // the view.
        if (m_workspace)
            m_workspace->disconnect(this);
        m_workspace = m_model.workspace();
        if (m_workspace) {
            for (auto change : {&SiteSyncWorkspace::recordsChanged, &SiteSyncWorkspace::remoteDesignsChanged,
                                &SiteSyncWorkspace::syncingChanged, &SiteSyncWorkspace::refreshingChanged})
                connect(m_workspace, change, this, &SiteLibraryView::refresh);
        }
    }
    // Runs even when the workspace is the same, since the model also signals changes of the
    // session and the network that the rows and the toolbar depend on.
    refresh();
}

void SiteLibraryView::refresh()
{
    // The order matters: refreshNotes asks the row lists whether they are empty, so they must have
    // been reconciled first.
    refreshRows();
    refreshNotes();
    refreshToolbar();
    followRefreshID();
}

bool SiteLibraryView::matches(const QString &text) const
{
    const QString search = m_search.get();
    // Both sides are folded in the same way before they are compared; an empty search matches all
    // names.
    return search.isEmpty() || Unicode::folded(text).contains(Unicode::folded(search));
}

QList<SiteSyncRecord> SiteLibraryView::locals() const
{
    if (!m_workspace)
        return {};
    QList<SiteSyncRecord> shown = m_workspace->records();
    shown.removeIf([this](const SiteSyncRecord &record) { return !matches(record.local.name()); });
    return shown;
}

QList<SiteDesignSummary> SiteLibraryView::remotes() const
{
    if (!m_workspace)
        return {};
    // Collected from all records, before the search is applied. If design 7 is linked to a record
    // that the search hides, it still does not turn up in the site section.
    QSet<qint64> linked;
    for (const SiteSyncRecord &record : m_workspace->records())
        if (record.remoteID)
            linked.insert(*record.remoteID);
    QList<SiteDesignSummary> shown = m_workspace->remoteDesigns();
    shown.removeIf(
        [&](const SiteDesignSummary &design) { return linked.contains(design.id) || !matches(design.title); });
    return shown;
}

bool SiteLibraryView::networkAvailable() const
{
    return m_model.networkAvailable();
}

bool SiteLibraryView::isSharedWithMe(const SiteSyncRecord &record) const
{
    // False also when the workspace or the summary is missing: a role that is not known counts as
    // the teacher's own design.
    const std::optional<SiteDesignSummary> summary = m_workspace ? m_workspace->summary(record.remoteID) : std::nullopt;
    return summary && SiteShareRole::isSharedWithMe(summary->role);
}

qint64 SiteLibraryView::userID() const
{
    const std::optional<SiteUser> user = m_model.auth().user() ? m_model.auth().user() : m_model.cachedUser();
    // Zero stands for no known user.
    return user ? user->id : 0;
}

SiteLocalRowState SiteLibraryView::localState(const SiteSyncRecord &record) const
{
    // Needs a workspace. refreshRows keeps to this, because locals returns no records without one.
    const std::optional<SiteDesignSummary> summary = m_workspace->summary(record.remoteID);
    const bool syncing = m_workspace->syncing().contains(record.id);
    // A record without a design on the site can be removed offline; a linked one needs the
    // network, as the site takes part in its removal. Neither can be removed while it
    // synchronizes.
    const bool localOnly = !record.remoteID || record.remoteMissing;
    const bool removable = !syncing && (localOnly || networkAvailable());
    return SiteLocalRowState{
        .title = titleOf(record.local.name()),
        .status = record.status(),
        .sharing = summary && summary->shared.value_or(false) ? std::optional(SiteLibraryDate::sharing(*summary))
                                                              : std::nullopt,
        .sharedWithMe = summary && SiteShareRole::isSharedWithMe(summary->role),
        .syncing = syncing,
        .canSynchronize = networkAvailable(),
        .canRemove = removable && !m_deleting.contains(keyOf(record.id)),
        .canRemoveFromMenu = removable,
    };
}

SiteRemoteRowState SiteLibraryView::remoteState(const SiteDesignSummary &summary) const
{
    // False for all designs while m_opening is empty. With design 7 being opened, row 7 shows the
    // spinner and cannot be removed; row 8 cannot be opened either, but can still be removed if
    // the network is there.
    const bool opening = m_opening == summary.id;
    const QString caption = SiteLibraryDate::caption(summary);
    return SiteRemoteRowState{
        .title = titleOf(summary.title),
        .caption = summary.shared.value_or(false) ? SiteLibraryDate::sharing(summary) + " · " + caption : caption,
        .sharedWithMe = SiteShareRole::isSharedWithMe(summary.role),
        .opening = opening,
        .canOpen = !m_opening && networkAvailable(),
        .canRemove = !opening && !m_deleting.contains(keyOf(summary.id)) && networkAvailable(),
    };
}

SiteLocalRow *SiteLibraryView::makeLocalRow(const QUuid &id)
{
    auto *row = new SiteLocalRow;
    // Looks the record up at the moment of the click. The row outlives many changes of its record,
    // and a copy taken here would grow stale; if the record has gone, the click does nothing.
    const auto current = [this, id]() { return m_workspace ? m_workspace->record(id) : std::nullopt; };
    connect(row, &SiteLocalRow::openRequested, this, [this, id] { open(id); });
    connect(row, &SiteLocalRow::synchronizeRequested, this, [this, id] { synchronize(id); });
    connect(row, &SiteLocalRow::examineRequested, this, [this, id] { examine(id); });
    connect(row, &SiteLocalRow::keepCopyRequested, this, [this, id] { keepCopy(id); });
    connect(row, &SiteLocalRow::removeRequested, this, [this, current] {
        if (const std::optional<SiteSyncRecord> record = current())
            confirmRemoval(*record);
    });
    return row;
}

SiteRemoteRow *SiteLibraryView::makeRemoteRow(qint64 id)
{
    auto *row = new SiteRemoteRow;
    connect(row, &SiteRemoteRow::openRequested, this, [this, id] {
        // Tested again here, since the row's state dates from the last refresh.
        if (m_opening || !networkAvailable())
            return;
        // Set before download, whose first refresh shows the spinner, bars the other rows from
        // opening and locks the account menu.
        m_opening = id;
        download(id);
    });
    connect(row, &SiteRemoteRow::removeRequested, this, [this, id] {
        if (const std::optional<SiteDesignSummary> summary = m_workspace ? m_workspace->summary(id) : std::nullopt)
            confirmRemoteRemoval(*summary);
    });
    return row;
}

void SiteLibraryView::refreshRows()
{
    // Reconciling may delete the focused button along with its row. The guarded pointer then
    // becomes null instead of dangling, and the comparison at the end still works.
    const QPointer<QWidget> focused = window()->focusWidget();
    const bool hadFocus = focused && (m_localList->isAncestorOf(focused) || m_remoteList->isAncestorOf(focused));
    const QList<SiteSyncRecord> shownLocals = locals();
    QList<QUuid> localIDs;
    for (const SiteSyncRecord &record : shownLocals)
        localIDs.append(record.id);
    // Existing rows are matched by id, and new ones are built where needed. The loop below pairs
    // rows and records by index, so it relies on rows following the order of the ids.
    m_localRows.reconcile(localIDs, [this](const QUuid &id) { return makeLocalRow(id); });
    for (qsizetype index = 0; index < shownLocals.size(); ++index)
        m_localRows.rows()[index]->setState(localState(shownLocals[index]));

    const QList<SiteDesignSummary> shownRemotes = remotes();
    QList<qint64> remoteIDs;
    for (const SiteDesignSummary &summary : shownRemotes)
        remoteIDs.append(summary.id);
    m_remoteRows.reconcile(remoteIDs, [this](qint64 id) { return makeRemoteRow(id); });
    for (qsizetype index = 0; index < shownRemotes.size(); ++index)
        m_remoteRows.rows()[index]->setState(remoteState(shownRemotes[index]));
    // Qt hands the keyboard of a control that is disabled or goes away, such as the button that removes its row, to
    // the next control, which may be the search field: the window keeps it instead, with no control focused.
    if (hadFocus && window()->focusWidget() != focused)
        InitialFocusReset::apply(window());
}

void SiteLibraryView::refreshNotes()
{
    const QString search = m_search.get();
    const bool noLocals = m_localRows.rows().isEmpty();
    m_localNote->setVisible(noLocals);
    // The search is quoted as typed: only our own words are adapted to this computer.
    m_localNote->setText(search.isEmpty()
                             ? "Les scénarios ouverts depuis votre compte resteront disponibles ici."
                             : Platform::wording("Aucun scénario sur ce Mac ne correspond à « ") + search + " ».");
    // List and note are never shown together: an empty list gives its place to the note.
    m_localList->setVisible(!noLocals);

    const bool noRemotes = m_remoteRows.rows().isEmpty();
    const bool refreshing = m_workspace && m_workspace->refreshing();
    // With no rows while the list is being fetched, neither note nor list is shown, as it is too
    // early to say that there is nothing.
    m_remoteNote->setVisible(noRemotes && !refreshing);
    // The search is blamed first, but only if the site has listed designs at all. Otherwise the
    // text depends on whether the site can be asked.
    if (!search.isEmpty() && m_workspace && !m_workspace->remoteDesigns().isEmpty())
        m_remoteNote->setText("Aucun scénario du site ne correspond à « " + search + " ».");
    else if (networkAvailable())
        m_remoteNote->setText("Aucun autre scénario à télécharger. Actualisez pour vérifier votre compte.");
    else
        m_remoteNote->setText("Reconnectez votre compte pour afficher les scénarios du site.");
    m_remoteList->setVisible(!noRemotes);
}

void SiteLibraryView::refreshToolbar()
{
    const bool refreshing = m_workspace && m_workspace->refreshing();
    m_refreshing->setVisible(refreshing);
    m_refresh->setVisible(!refreshing);
    m_refresh->setEnabled(!refreshing && networkAvailable());
    m_menu->setLocked(m_opening.has_value());
}

void SiteLibraryView::followRefreshID()
{
    // A new listing starts when the workspace changes or becomes reachable. Going from unavailable
    // to available starts one, staying available does nothing, and going back to unavailable stops
    // the run without starting another.
    const SiteLibraryRefreshID id{m_workspace, m_workspace && networkAvailable()};
    if (id == m_refreshID)
        return;
    // Stored before the run starts: if the run makes the workspace signal at once, refresh comes
    // back here and must find the same id, or it would start a second run.
    m_refreshID = id;
    m_refreshRun.request_stop();
    // A stop source that has been stopped stays so; the next run needs a fresh one.
    m_refreshRun = {};
    if (id.available)
        refreshRun(this, m_workspace, m_model, m_refreshRun.get_token());
}

void SiteLibraryView::report(const std::exception_ptr &failure)
{
    m_model.report(failure);
}

QString SiteLibraryView::removalWarning(const SiteSyncRecord &record) const
{
    // Comes before the question of sharing: where nothing remains on the site, there is no share
    // to leave, just the local copy to lose.
    if (!record.remoteID || record.remoteMissing)
        return "Il sera définitivement supprimé de ce Mac.";
    if (isSharedWithMe(record)) {
        // A conflict holds edits that the site has not taken either.
        const SiteSyncStatus status = record.status();
        const bool unsent = status == SiteSyncStatus::Pending || status == SiteSyncStatus::Conflict;
        return QString(leaveWarning) + (unsent ? " Les modifications pas encore envoyées seront perdues." : "");
    }
    return "Il sera définitivement supprimé de ce Mac et de votre compte " + SiteAccountSite::host(m_model) + ".";
}

SiteLibraryView::Flow SiteLibraryView::flow()
{
    // Gathers what a coroutine needs after its first wait, so that it does not have to reach
    // through a view that may be gone by then.
    return Flow{this, m_workspace, &m_model, m_documents};
}

void SiteLibraryView::refreshNow()
{
    if (m_workspace)
        refreshing(flow());
}

// The flow is taken by value, as in the other coroutines here: the frame keeps its own copy, where
// a reference to the caller's temporary would dangle after the first wait. Callers check the
// workspace beforehand.
QCoro::Task<> SiteLibraryView::refreshing(Flow flow)
{
    try {
        // Passes no stop token, so an automatic run that starts or stops meanwhile does not call
        // off the listing asked for by hand.
        co_await flow.workspace->refresh();
    } catch (...) {
        flow.report(std::current_exception());
    }
}

void SiteLibraryView::open(const QUuid &id)
{
    flow().open(id);
}

void SiteLibraryView::Flow::open(const QUuid &id) const
{
    // Tested here and not just by the callers, because downloading arrives after a wait during
    // which the workspace may have gone.
    if (!workspace)
        return;
    try {
        documents.opener.open(id, *workspace);
    } catch (...) {
        report(std::current_exception());
    }
}

void SiteLibraryView::Flow::report(const std::exception_ptr &failure) const
{
    if (model)
        model->report(failure);
}

// Expects m_opening to hold this id already; downloading clears it at the end.
void SiteLibraryView::download(qint64 id)
{
    refresh();
    downloading(flow(), id);
}

QCoro::Task<> SiteLibraryView::downloading(Flow flow, qint64 id)
{
    try {
        const SiteSyncRecord record = co_await flow.workspace->downloadToMac(id);
        // Opens by the id of the new local record, not by that of the design. Flow::open reports
        // its own failures, so they do not reach the handler below.
        flow.open(record.id);
    } catch (...) {
        flow.report(std::current_exception());
    }
    // Reached after success and failure alike; otherwise one failed download would keep all
    // designs from being opened.
    if (flow.view) {
        flow.view->m_opening.reset();
        flow.view->refresh();
    }
}

void SiteLibraryView::synchronize(const QUuid &id)
{
    if (m_workspace)
        synchronizing(flow(), id);
}

QCoro::Task<> SiteLibraryView::synchronizing(Flow flow, QUuid id)
{
    try {
        co_await flow.workspace->synchronize(id);
    } catch (...) {
        flow.report(std::current_exception());
        // After a failure the review is not opened, even if the record was in conflict before.
        co_return;
    }
    // Read afresh, since the sync may have changed the status or removed the record. The check
    // comes after the wait, when view and workspace may both have gone.
    const std::optional<SiteSyncRecord> record = flow.workspace ? flow.workspace->record(id) : std::nullopt;
    if (flow.view && record && record->status() == SiteSyncStatus::Conflict)
        flow.view->examine(id);
}

void SiteLibraryView::keepCopy(const QUuid &id)
{
    if (!m_workspace)
        return;
    try {
        // Opens the copy under its new id. Failures to open are already reported inside open, so
        // the handler here serves copyDeleted.
        open(m_workspace->copyDeleted(id).id);
    } catch (...) {
        report(std::current_exception());
    }
}

void SiteLibraryView::confirmRemoval(const SiteSyncRecord &record)
{
    m_removing = record;
    const bool shared = isSharedWithMe(record);
    // The action holds its own copy of the record. It therefore depends neither on m_removing,
    // which is cleared however the alert closes, nor on the order of the two callbacks.
    Alert *confirmation =
        Alert::confirm(this, removalTitle(shared), Platform::wording(removalWarning(record)), removalAction(shared),
                       StudioButton::Look::Destructive, [this, record] { remove(record); });
    connect(confirmation, &QDialog::finished, this, [this] { m_removing.reset(); });
}

void SiteLibraryView::confirmRemoteRemoval(const SiteDesignSummary &summary)
{
    m_removingRemote = summary;
    const bool shared = SiteShareRole::isSharedWithMe(summary.role);
    // The text speaks of the account alone, because a design in this section has no copy on this
    // computer to lose.
    const QString message =
        shared ? QString(leaveWarning)
               : "Il sera définitivement supprimé de votre compte " + SiteAccountSite::host(m_model) + ".";
    Alert *confirmation = Alert::confirm(this, removalTitle(shared), Platform::wording(message), removalAction(shared),
                                         StudioButton::Look::Destructive, [this, summary] { removeRemote(summary); });
    connect(confirmation, &QDialog::finished, this, [this] { m_removingRemote.reset(); });
}

void SiteLibraryView::remove(const SiteSyncRecord &record)
{
    if (!m_workspace)
        return;
    const QString key = keyOf(record.id);
    // Marked before the refresh, so that the button is disabled before the work starts;
    // Flow::finish takes the mark away.
    m_deleting.insert(key);
    refresh();
    // Whether this is a leave or a deletion is settled now, while the summary is at hand. Testing
    // remoteID here is what allows removing to dereference it when leaving is true.
    removing(flow(), record, record.remoteID && isSharedWithMe(record), key);
}

QCoro::Task<> SiteLibraryView::removing(Flow flow, SiteSyncRecord record, bool leaving, QString key)
{
    try {
        if (leaving) {
            co_await flow.workspace->leave(*record.remoteID, flow.userID());
        } else {
            // Identity and file path are read while the record still exists, since both are needed
            // after its deletion.
            const SyncDocumentIdentity identity{record.id, flow.workspace->account().key};
            const QString workingFile = flow.workspace->workingFileURL(record.id);
            co_await flow.workspace->deleteRecord(record.id);
            // Runs after the deletion has succeeded: if deleteRecord throws, the working file and
            // what belongs to the document are left alone.
            flow.documents.cleanUp(identity, workingFile);
        }
    } catch (...) {
        flow.report(std::current_exception());
    }
    // Outside the try block, so that a failed removal makes the row's button usable again.
    flow.finish(key);
}

void SiteLibraryView::removeRemote(const SiteDesignSummary &summary)
{
    if (!m_workspace)
        return;
    const QString key = keyOf(summary.id);
    m_deleting.insert(key);
    refresh();
    removingRemote(flow(), summary, key);
}

QCoro::Task<> SiteLibraryView::removingRemote(Flow flow, SiteDesignSummary summary, QString key)
{
    try {
        // Uses the role from the summary that the confirmation showed, so the teacher gets the
        // action that was announced.
        if (SiteShareRole::isSharedWithMe(summary.role))
            co_await flow.workspace->leave(summary.id, flow.userID());
        else
            co_await flow.workspace->deleteRemote(summary);
    } catch (...) {
        flow.report(std::current_exception());
    }
    flow.finish(key);
}

qint64 SiteLibraryView::Flow::userID() const
{
    // Read when it is needed rather than stored in the flow; zero once the view has gone.
    return view ? view->userID() : 0;
}

void SiteLibraryView::Flow::finish(const QString &key) const
{
    // Without the view there are no marks to clear and no rows to update.
    if (!view)
        return;
    view->m_deleting.remove(key);
    view->refresh();
}

void SiteLibraryView::examine(const QUuid &id)
{
    if (!m_workspace)
        return;
    // A review of another record gives way to this one.
    if (m_conflictSheet)
        m_conflictSheet->close();
    // Set after the old sheet is closed: closing it ends in its finished handler, which clears
    // m_examining and would wipe out the new id.
    m_examining = id;
    auto *sheet = new SiteConflictView(*m_workspace, id, this);
    m_conflictSheet = sheet;
    connect(sheet, &QDialog::finished, this, [this, sheet] {
        // A sheet that finishes after another has taken its place must not clear the id of the
        // newer review.
        if (m_conflictSheet == sheet)
            m_examining.reset();
    });
    sheet->open();
}
