/*
 * Shows how a document stands with the account site and lets the user synchronize it, settle a
 * conflict or keep a copy of a scenario deleted there. The signals of the workspace, the account
 * and the document lead to refresh, which derives a Shape from the document's record, rebuilds the
 * state rows when the Shape differs, and then updates their texts. synchronize holds the sheet by
 * a guarded pointer, so it can finish without it. While it runs, m_busy disables the content and
 * refuses to close the sheet; a change of account met meanwhile is acted on afterwards.
 */
#include "site/account/views/ScenarioSyncSheet.h"

#include "site/account/DocumentSyncLabel.h"
#include "site/account/SiteAccountModel.h"
#include "site/account/SiteLibraryDate.h"
#include "site/account/views/SiteAccountControls.h"
#include "site/sync/SiteSyncWorkspace.h"
#include "site/sync/views/SiteConflictView.h"
#include "ui/InitialFocusReset.h"
#include "ui/Label.h"
#include "ui/Platform.h"
#include "ui/Spinner.h"
#include "ui/StatusMessage.h"
#include "ui/StudioButton.h"

#include <QCloseEvent>
#include <QHBoxLayout>

namespace {

constexpr int rowSpacing = 20;
constexpr int margin = 28;
// The sheet opens at 640 or more, goes to at least 760 for a conflict, and stays between 580 and
// 900.
constexpr int narrowest = 580;
constexpr int widest = 900;
constexpr int idealWidth = 640;
/// Room for the two versions of a conflict side by side.
constexpr int reviewWidth = 760;

Label *secondaryText(const QString &text, TextStyle style = TextStyle::Body)
{
    auto *label = new Label(text, style, Ink::Secondary);
    label->setWordWrap(true);
    return label;
}

/// Widgets side by side; a null one stands for the flexible space.
QWidget *row(std::initializer_list<QWidget *> widgets)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins({});
    line->setSpacing(10);
    for (QWidget *widget : widgets) {
        if (widget)
            line->addWidget(widget);
        else
            line->addStretch(1);
    }
    return row;
}

}

ScenarioSyncSheet::ScenarioSyncSheet(Binding<ScenarioDocument> document, SiteSyncWorkspace &workspace,
                                     SiteAccountModel &account, Actions actions, QWidget *opener)
    : Sheet("Synchroniser le scénario", opener)
    , m_document(std::move(document))
    , m_workspace(&workspace)
    , m_account(account)
    , m_actions(std::move(actions))
    , m_content(new QWidget)
    , m_name(new Label({}, TextStyle::Headline))
    , m_stateRows(new QVBoxLayout)
    , m_reconnect(reconnectRow())
    , m_message(new StatusMessage)
{
    auto *accountLabel = new Label(workspace.account().label, TextStyle::Body, Ink::Secondary);
    accountLabel->setIcon("account");
    m_stateRows->setContentsMargins({});
    m_stateRows->setSpacing(rowSpacing);

    auto *stack = new QVBoxLayout(m_content);
    stack->setContentsMargins(margin, margin, margin, margin);
    stack->setSpacing(rowSpacing);
    stack->addWidget(header());
    stack->addWidget(accountLabel);
    stack->addWidget(m_name);
    stack->addLayout(m_stateRows);
    stack->addWidget(m_reconnect);
    stack->addWidget(m_message);
    stack->addStretch(1);

    auto *whole = new QVBoxLayout(this);
    whole->setContentsMargins({});
    whole->addWidget(m_content);
    // The layout sets the smallest size, so that the sheet grows when the versions of a conflict are shown.
    m_content->setMinimumWidth(narrowest);
    setMaximumWidth(widest);

    connect(&workspace, &SiteSyncWorkspace::recordsChanged, this, &ScenarioSyncSheet::refresh);
    connect(&workspace, &SiteSyncWorkspace::syncingChanged, this, &ScenarioSyncSheet::refresh);
    connect(m_document.notifier(), &ChangeNotifier::changed, this, &ScenarioSyncSheet::refresh);
    connect(&account, &ChangeNotifier::changed, this, &ScenarioSyncSheet::followAccount);
    // The first refresh fills the state rows, so the sizeHint below counts them. If it finds a
    // conflict, it has already widened the sheet to at least 760, which the max then keeps.
    refresh();
    resize(std::max(idealWidth, width()), sizeHint().height());
    InitialFocusReset::apply(this);
}

/// The sheet belongs to one workspace: once the account holds another, or none, it closes, after its sync if one runs.
void ScenarioSyncSheet::followAccount()
{
    if (m_account.workspace() != m_workspace && !m_busy)
        close();
    else
        refresh();
}

void ScenarioSyncSheet::reject()
{
    // Fermer arrives here and close() goes through closeEvent; both refuse while a sync runs, so
    // that its outcome can still be shown.
    if (!m_busy)
        Sheet::reject();
}

void ScenarioSyncSheet::closeEvent(QCloseEvent *event)
{
    if (m_busy)
        event->ignore();
    else
        Sheet::closeEvent(event);
}

/// Looked up by the record's identifier alone: a document linked to a record that this workspace does not hold
/// counts as not linked, and synchronizing links it anew.
std::optional<SiteSyncRecord> ScenarioSyncSheet::recordOf(const ScenarioDocument &document,
                                                          const SiteSyncWorkspace &workspace)
{
    return document.syncIdentity ? workspace.record(document.syncIdentity->id) : std::nullopt;
}

std::optional<SiteSyncRecord> ScenarioSyncSheet::record() const
{
    return m_workspace ? recordOf(m_document.get(), *m_workspace) : std::nullopt;
}

// The record's id is part of the shape, so a document linked to another record gets new rows even
// when the kind is the same. The buttons of the old rows hold the former id.
ScenarioSyncSheet::Shape ScenarioSyncSheet::shapeOf(const std::optional<SiteSyncRecord> &record)
{
    using Kind = Shape::Kind;
    if (!record)
        return {};
    // Tested before the deletion, so a record with both marks shows the conflict review.
    if (record->remoteConflict)
        return {Kind::Conflict, record->id};
    if (record->remoteMissing)
        return {Kind::DeletedOnSite, record->id};
    return {Kind::Linked, record->id};
}

QWidget *ScenarioSyncSheet::header()
{
    auto *title = new Label("Synchroniser le scénario", StudioStyle::font(TextStyle::Title2, QFont::Bold));
    title->markAsHeading();
    auto *close = new StudioButton({"Fermer"});
    connect(close, &StudioButton::clicked, this, &ScenarioSyncSheet::reject);
    return row({title, nullptr, close});
}

QWidget *ScenarioSyncSheet::reconnectRow()
{
    auto *account = new StudioButton({"Mon compte"});
    connect(account, &StudioButton::clicked, this, [this] {
        // The sheet goes first: it is deleted once closed.
        const std::function<void()> openAccountWindow = m_actions.openAccountWindow;
        close();
        if (openAccountWindow)
            openAccountWindow();
    });
    // The cast below is valid because row lays its widgets out in a QHBoxLayout, where index 0 is
    // the text.
    QWidget *reconnect =
        row({secondaryText("Reconnectez votre compte pour synchroniser.", TextStyle::Callout), account});
    // The text takes the room, so that it wraps only when it must.
    static_cast<QHBoxLayout *>(reconnect->layout())->setStretch(0, 1);
    return reconnect;
}

QWidget *ScenarioSyncSheet::syncRow()
{
    m_progress = new Spinner;
    // This row may be built in the middle of a sync: a first sync links the document, which
    // changes the shape. The new spinner must then show at once.
    m_progress->setVisible(m_busy);
    m_sync = new StudioButton({"Synchroniser"}, StudioButton::Look::Prominent);
    m_sync->setDefault(true);
    connect(m_sync, &StudioButton::clicked, this, &ScenarioSyncSheet::startSync);
    return row({nullptr, m_progress, m_sync});
}

void ScenarioSyncSheet::buildState(const Shape &shape, const std::optional<SiteSyncRecord> &record)
{
    // Later: this may be a click of the conflict review, which keeps both versions.
    while (QLayoutItem *item = m_stateRows->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // The old widgets live on until the event loop deletes them, but refresh tests these pointers
    // to know which rows exist, so they are cleared now.
    m_status = nullptr;
    m_review = nullptr;
    m_lastSync = nullptr;
    m_sync = nullptr;
    m_progress = nullptr;

    using Kind = Shape::Kind;
    if (shape.kind == Kind::NotLinked) {
        m_stateRows->addWidget(secondaryText("Ce scénario sera enregistré dans votre compte sur "
                                             + SiteAccountSite::host(m_account) + "."));
        m_stateRows->addWidget(syncRow());
        return;
    }
    m_status = new Label({});
    m_stateRows->addWidget(m_status);
    if (shape.kind == Kind::Conflict) {
        // The callback keeps the id and not the record, which takeKept looks up again because
        // settling the conflict may have changed it.
        m_review = new SiteConflictContent(*record, *m_workspace,
                                           [this, id = record->id](const SiteSyncRecord &copy) { takeKept(id, copy); });
        m_stateRows->addWidget(m_review);
        // Widens but does not narrow: 640 becomes 760, while 820 stays 820.
        resize(std::max(width(), reviewWidth), height());
        return;
    }
    if (shape.kind == Kind::DeletedOnSite) {
        auto *keep = new StudioButton({"Conserver une copie"});
        connect(keep, &StudioButton::clicked, this, [this, id = record->id] { keepCopy(id); });
        m_stateRows->addWidget(secondaryText(Platform::wording(
            "Votre travail reste sur ce Mac. Vous pouvez en faire une nouvelle copie indépendante.")));
        m_stateRows->addWidget(keep, 0, Qt::AlignLeft);
        return;
    }
    if (shape.kind == Kind::Linked) {
        m_lastSync = new Label({}, TextStyle::Caption, Ink::Secondary);
        m_stateRows->addWidget(m_lastSync);
        m_stateRows->addWidget(syncRow());
    }
}

/// Everything follows the workspace, the account and the document, whichever published.
void ScenarioSyncSheet::refresh()
{
    const ScenarioDocument document = m_document.get();
    const std::optional<SiteSyncRecord> record = this->record();
    const Shape shape = shapeOf(record);
    // An unchanged shape keeps its widgets, so an ordinary notification updates the conflict
    // review in place instead of replacing it.
    if (shape != m_shape) {
        m_shape = shape;
        buildState(shape, record);
    }

    const QString name = document.scenario.name();
    m_name->setText(name.isEmpty() ? "Sans titre" : name);
    // m_status, m_review and m_lastSync are set only for shapes that come from a record, which is
    // why the record is dereferenced in these branches without a test.
    if (m_status) {
        const DocumentSyncLabel status = DocumentSyncLabel::of(record->status());
        m_status->setText(Platform::wording(status.text));
        m_status->setIcon(status.symbol);
    }
    if (m_review)
        m_review->setRecord(*record);
    if (m_lastSync) {
        m_lastSync->setVisible(record->lastSyncedAt.has_value());
        m_lastSync->setText(record->lastSyncedAt
                                ? "Dernière synchronisation : " + SiteLibraryDate::moment(*record->lastSyncedAt)
                                : QString());
    }
    const bool online = m_account.networkAvailable();
    // Also disabled while the workspace syncs this record for someone other than this sheet.
    // Without a record there is no such sync to look for, and the network alone decides.
    if (m_sync)
        m_sync->setEnabled(online && !(record && m_workspace && m_workspace->syncing().contains(record->id)));
    m_reconnect->setVisible(!online);
}

void ScenarioSyncSheet::startSync()
{
    if (m_busy || !m_workspace)
        return;
    // Must come before the coroutine starts: it runs at once up to its first wait and may finish
    // there, for instance when addLocal throws. Setting the flag afterwards would leave the sheet
    // busy for good.
    setBusy(true);
    setMessage({});
    (void)synchronize(this, m_document, m_document.notifier(), m_workspace);
}

/// Lives beside the sheet, not in it: once started, the sync ends and reaches the document even when the sheet
/// has closed meanwhile.
QCoro::Task<> ScenarioSyncSheet::synchronize(QPointer<ScenarioSyncSheet> self, Binding<ScenarioDocument> document,
                                             QPointer<const QObject> documentAlive,
                                             QPointer<SiteSyncWorkspace> workspace)
{
    // Does nothing once the sheet is gone. The message goes first because setBusy(false) may close
    // the sheet.
    const auto finish = [&self](const std::optional<QString> &failure) {
        if (!self)
            return;
        if (failure)
            self->setMessage(*failure);
        self->setBusy(false);
    };
    try {
        // The link is written to the document before the wait, so it survives a failed sync, and
        // the next attempt finds the record instead of adding a second one.
        if (!recordOf(document.get(), *workspace)) {
            ScenarioDocument linked = document.get();
            linked.syncIdentity = workspace->addLocal(linked.scenario);
            document.set(linked);
        }
        const std::optional<SyncDocumentIdentity> identity = document.get().syncIdentity;
        if (!identity) {
            finish(std::nullopt);
            co_return;
        }
        // The record must hold what the window shows, or another window changed it: that is refused.
        const Scenario snapshot = document.get().scenario;
        workspace->stage(*identity, snapshot, snapshot);
        co_await workspace->synchronize(identity->id);

        // An edit made meanwhile wins over what the sync brought; so does a conflict, which the sheet shows.
        if (documentAlive && workspace) {
            // Read afresh, since the document may have changed during the wait. If the teacher
            // renamed the scenario meanwhile, it no longer equals the snapshot and the window
            // keeps the new name; a document now linked to another record is left alone too.
            ScenarioDocument now = document.get();
            const std::optional<SiteSyncRecord> record = workspace->record(identity->id);
            if (now.syncIdentity == identity && now.scenario == snapshot && record && !record->remoteConflict) {
                now.scenario = record->local;
                document.set(now);
            }
        }
        finish(std::nullopt);
    } catch (const UserError &error) {
        finish(error.message());
    } catch (const std::exception &error) {
        finish(QString::fromUtf8(error.what()));
    }
}

void ScenarioSyncSheet::keepCopy(const QUuid &id)
{
    if (!m_workspace)
        return;
    try {
        // A failure to copy is caught here. A failure to open is caught in openAndClose, when the
        // copy already exists and stays.
        openAndClose(m_workspace->copyDeleted(id).id);
    } catch (const UserError &error) {
        setMessage(error.message());
    }
}

/// Both versions were kept: this window takes the site's, and the teacher's opens beside it.
void ScenarioSyncSheet::takeKept(const QUuid &reviewed, const SiteSyncRecord &copy)
{
    if (!m_workspace)
        return;
    // If the reviewed record is gone, the document keeps its content and the copy is opened all
    // the same.
    if (const std::optional<SiteSyncRecord> record = m_workspace->record(reviewed)) {
        ScenarioDocument document = m_document.get();
        document.scenario = record->local;
        // This notifies refresh, which may replace the very review that called this method;
        // buildState defers its deletion, so the review outlives the call.
        m_document.set(document);
    }
    openAndClose(copy.id);
}

void ScenarioSyncSheet::openAndClose(const QUuid &id)
{
    try {
        // Opening comes before closing, so that an error finds the sheet still there to show it.
        // Without an openRecord action the sheet just closes.
        if (m_actions.openRecord)
            m_actions.openRecord(id, *m_workspace);
        close();
    } catch (const UserError &error) {
        setMessage(error.message());
    }
}

void ScenarioSyncSheet::setBusy(bool busy)
{
    m_busy = busy;
    m_content->setEnabled(!busy);
    if (m_progress)
        m_progress->setVisible(busy);
    // Calls followAccount and not refresh alone: if the account took another workspace during the
    // sync, m_busy held the sheet open, and this is where it closes. The flag must already have
    // its new value.
    followAccount();
}

void ScenarioSyncSheet::setMessage(const QString &text)
{
    // startSync passes an empty text, so that the failure of an earlier attempt does not stay
    // beside the new one.
    m_message->setMessage(Platform::wording(text), StatusMessage::Tone::Failure);
}
