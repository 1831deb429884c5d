/*
 * Shows who can reach a scenario on the site and sends the changes made to that list. The
 * constructor either explains why there is nothing to share, or keeps the design, the user's id
 * and a copy of the service and starts load, whose answer decides between the owner's controls and
 * the button to leave. Role changes, removals and invitations go through change, which blocks
 * input with m_working, awaits the site and loads the list again, so the rows come from the site's
 * answer and not from a local edit. Coroutines wait through whileAlive, and a CancellationError
 * ends them without touching the sheet.
 */
#include "site/account/views/ScenarioShareSheet.h"

#include "platform/WhileAlive.h"
#include "site/account/SiteAccountModel.h"
#include "site/account/SiteAuthError.h"
#include "site/sync/SiteSyncError.h"
#include "ui/Alert.h"
#include "ui/IconButton.h"
#include "ui/Label.h"
#include "ui/Platform.h"
#include "ui/SegmentedControl.h"
#include "ui/StatusMessage.h"
#include "ui/StudioButton.h"
#include "ui/StudioCard.h"
#include "ui/StudioField.h"

#include <QHBoxLayout>
#include <QResizeEvent>

namespace {

constexpr int narrowest = 440;
constexpr int idealWidth = 560;

QString roleText(SiteShareRole role)
{
    switch (role) {
    case SiteShareRole::Owner:
        return "Propriétaire";
    case SiteShareRole::Editor:
        return "Peut modifier";
    case SiteShareRole::Viewer:
        return "Consultation seule";
    }
    // The three roles return above; any other value gives an empty text.
    return {};
}

/// The two roles that the owner gives.
QList<SegmentedControl::Segment> grantedRoles()
{
    // Each segment is keyed by the role's raw value, which row and invitation read back with
    // fromRawValue. The owner's role is left out, so it cannot be handed over from here.
    QList<SegmentedControl::Segment> segments;
    for (const SiteShareRole role : {SiteShareRole::Editor, SiteShareRole::Viewer})
        segments.append({role.rawValue(), {roleText(role)}, {}});
    return segments;
}

// Rethrows the captured exception to sort it by type, so the pointer must not be null; the callers
// take it from std::current_exception() inside a catch block. What is not a std::exception or a
// UserError leaves this function as an exception.
QString describe(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const UserError &error) {
        return Platform::wording(error.message());
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
}

}

ScenarioShareSheet::ScenarioShareSheet(const std::optional<SyncDocumentIdentity> &identity,
                                       SiteSyncWorkspace *workspace, SiteAccountModel &account, QWidget *opener)
    : Sheet("Partager", opener)
    , m_workspace(workspace)
    , m_account(account)
    , m_close(new StudioButton({"Fermer"}, StudioButton::Look::Prominent))
    , m_body(new QVBoxLayout)
    , m_status(new StatusMessage)
{
    auto *title = new SectionTitle("Partager ce scénario");
    title->markAsHeading();
    m_close->setDefault(true);
    connect(m_close, &StudioButton::clicked, this, &Sheet::accept);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 20);
    column->setSpacing(14);
    column->addWidget(title);
    column->addLayout(m_body);
    column->addStretch(1);
    column->addWidget(m_status);
    column->addWidget(m_close, 0, Qt::AlignRight);
    // Only the width is set: the height follows what the sheet shows, which grows from a line to a list.
    setMinimumWidth(narrowest);
    resize(idealWidth, height());

    const std::variant<qint64, QString> design = designOf(identity);
    // A reason ends the construction here: m_service stays empty, and no control that would
    // dereference it is built.
    if (const auto *reason = std::get_if<QString>(&design)) {
        explain(*reason);
        return;
    }
    m_design = std::get<qint64>(design);
    // designOf has already checked that the workspace and the user are there, which is what allows
    // both to be dereferenced.
    m_service = m_workspace->service();
    m_me = m_account.auth().user()->id;
    explain("Chargement des personnes qui ont accès à ce scénario…");
    load();
}

// The first check that fails gives the text, from the general to the particular: the site, then
// the workspace, user and network, then the account, then the record. A document without an
// identity skips the account check and ends at the last one, as a scenario that is not yet on the
// site.
std::variant<qint64, QString> ScenarioShareSheet::designOf(const std::optional<SyncDocumentIdentity> &identity) const
{
    if (!m_account.auth().client().configuration().isConfigured())
        return SiteAuthError(SiteAuthError::NoSite).message();
    if (!m_workspace || !m_account.auth().user() || !m_account.networkAvailable())
        return QString("Connectez votre compte du site pour voir qui a accès à ce scénario et le partager.");
    if (identity && identity->accountKey != m_workspace->account().key)
        return SiteSyncError(SiteSyncError::WrongAccount).message();
    const std::optional<SiteSyncRecord> record = identity ? m_workspace->record(identity->id) : std::nullopt;
    if (!record || !record->remoteID || record->remoteMissing)
        return QString("Ce scénario n’est pas encore sur le site. Synchronisez-le depuis le bouton du compte, dans "
                       "la barre d’outils, puis partagez-le.");
    return *record->remoteID;
}

void ScenarioShareSheet::explain(const QString &text)
{
    auto *label = new Label(text, TextStyle::Body, Ink::Secondary);
    label->setWordWrap(true);
    // The invitation may have given the default to its own button, which replaceContent is about
    // to delete, so it comes back to this one.
    m_close->setDefault(true);
    replaceContent(label);
}

QCoro::Task<> ScenarioShareSheet::load()
{
    // Each exchange keeps its own copy of the client, which outlives the sheet and the workspace if need be.
    const SiteSyncAPI service = *m_service;
    try {
        const QList<SiteCollaborator> collaborators = co_await whileAlive(this, service.collaborators(m_design));
        showCollaborators(collaborators);
    } catch (const CancellationError &) {
        // The sheet has closed.
    } catch (...) {
        // Replacing the content first takes away the rows of an earlier list, so a reload that
        // fails after a change leaves no outdated control to click.
        explain("La liste des personnes n’a pas pu être chargée.");
        m_status->setMessage(describe(std::current_exception()), StatusMessage::Tone::Failure);
    }
}

void ScenarioShareSheet::showCollaborators(const QList<SiteCollaborator> &collaborators)
{
    // Ownership is read from the site's own list. A user who is missing from it, or has another
    // role, gets rows without controls and the button to leave.
    const bool manages = std::ranges::any_of(collaborators, [this](const SiteCollaborator &collaborator) {
        return collaborator.userID == m_me && collaborator.role == SiteShareRole::Owner;
    });

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto *card = new StudioCard(10);
    auto *rows = new QVBoxLayout(card);
    rows->setContentsMargins(14, 10, 14, 10);
    rows->setSpacing(8);
    for (const SiteCollaborator &collaborator : collaborators)
        rows->addWidget(row(collaborator, manages));
    column->addWidget(new FieldLabel("Personnes qui ont accès"));
    column->addWidget(card);
    column->addWidget(manages ? invitation() : leaving());

    replaceContent(content);
    // Ends the blocked state that change began, and comes after replaceContent because it acts on
    // the content now in m_content.
    setWorking(false);
}

void ScenarioShareSheet::replaceContent(QWidget *content)
{
    // Null on the first call, where delete does nothing. Deleting a widget also takes it out of
    // its layout, so m_body holds one content at a time.
    delete m_content;
    m_content = content;
    m_body->addWidget(content);
    // Added to a sheet on screen, it would count in the layout only once shown, at the next turn of the loop.
    content->show();
    fitContent();
}

int ScenarioShareSheet::neededHeight() const
{
    // Wrapped text ties the height to the width, which heightForWidth accounts for; the layout's
    // minimum size serves when nothing shown depends on the width.
    return hasHeightForWidth() ? heightForWidth(width()) : layout()->minimumSize().height();
}

void ScenarioShareSheet::fitContent()
{
    // The minimum goes first because resize cannot go below it: with a former minimum of 500,
    // content that now needs 200 would keep the sheet at 500.
    setMinimumHeight(neededHeight());
    resize(width(), minimumHeight());
}

// A raised minimum may resize the sheet again, but at the same width neededHeight gives the same
// value, so this settles.
void ScenarioShareSheet::resizeEvent(QResizeEvent *event)
{
    Sheet::resizeEvent(event);
    // A window's layout does not raise its height as its text wraps onto more lines when it narrows.
    setMinimumHeight(neededHeight());
}

QWidget *ScenarioShareSheet::row(const SiteCollaborator &collaborator, bool manages)
{
    auto *row = new QWidget;
    // Keeps a row with plain text at least as tall as an icon button's side, so the list stays
    // even whether or not a row has one.
    row->setMinimumHeight(IconButton::side);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    const QString name = collaborator.userID == m_me ? collaborator.username + " (vous)" : collaborator.username;
    line->addWidget(new Label(name), 1);

    // An owner's row stays plain text for the owner too, who therefore cannot lower their own role
    // or remove themselves here.
    if (!manages || collaborator.role == SiteShareRole::Owner) {
        line->addWidget(new Label(roleText(collaborator.role), TextStyle::Subheadline, Ink::Secondary));
        return row;
    }
    const qint64 userID = collaborator.userID;
    const QString current = collaborator.role.rawValue();
    const auto role = Binding<QString>::holding(current);
    // With the row as context, the connection goes when replaceContent deletes the row.
    connect(role.notifier(), &ChangeNotifier::changed, row, [this, userID, role, current] {
        const std::optional<SiteShareRole> chosen = SiteShareRole::fromRawValue(role.get());
        // current is the role the site gave when the row was built. Comparing with it ignores a
        // notification that changes nothing; after a successful change the row is built anew with
        // the new role as its current one.
        if (chosen && role.get() != current && !m_working)
            change(
                [this, userID, chosen](const SiteSyncAPI &service) {
                    // The returned collaborator is dropped to fit the Task<> that change takes;
                    // the list is loaded again anyway.
                    return service.changeRole(m_design, userID, *chosen).then([](const SiteCollaborator &) {});
                },
                OnFailure::ShowSite);
    });
    line->addWidget(
        new SegmentedControl("Rôle de " + collaborator.username, grantedRoles(), role, SegmentedControl::Look::Small));
    auto *remove = new IconButton("Retirer " + collaborator.username, "close", 12);
    connect(remove, &IconButton::clicked, this, [this, userID] {
        if (!m_working)
            change([this, userID](const SiteSyncAPI &service) { return service.removeCollaborator(m_design, userID); },
                   OnFailure::ShowSite);
    });
    line->addWidget(remove);
    return row;
}

QWidget *ScenarioShareSheet::invitation()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    const auto who = Binding<QString>::holding({});
    const auto role = Binding<QString>::holding(SiteShareRole(SiteShareRole::Viewer).rawValue());
    auto *field = new StudioField("Nom d’utilisateur ou adresse e-mail", who);
    field->setPlaceholderText("Nom d’utilisateur ou adresse e-mail");
    auto *invite = new StudioButton({"Inviter"}, StudioButton::Look::Bordered);
    who.observe(invite, [this, invite](const QString &text) {
        // Spaces alone do not count as typed, and the click handler below applies the same test
        // before it sends anything.
        const bool typed = !text.trimmed().isEmpty();
        invite->setEnabled(typed);
        // Return invites whoever is typed, and otherwise closes the sheet.
        invite->setDefault(typed);
        m_close->setDefault(!typed);
    });
    connect(invite, &StudioButton::clicked, this, [this, who, role] {
        const std::optional<SiteShareRole> chosen = SiteShareRole::fromRawValue(role.get());
        if (!m_working && chosen && !who.get().trimmed().isEmpty())
            change(
                [this, who = who.get().trimmed(), chosen](const SiteSyncAPI &service) {
                    return service.invite(m_design, who, *chosen).then([](const SiteCollaborator &) {});
                },
                OnFailure::KeepInput);
    });

    auto *line = new QHBoxLayout;
    line->setSpacing(10);
    line->addWidget(
        new SegmentedControl("Rôle de la personne invitée", grantedRoles(), role, SegmentedControl::Look::Small));
    line->addStretch(1);
    line->addWidget(invite);
    column->addWidget(new FieldLabel("Inviter quelqu’un"));
    column->addWidget(field);
    column->addLayout(line);
    return box;
}

QWidget *ScenarioShareSheet::leaving()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *note = new Label("Seul le propriétaire de ce scénario peut inviter, changer un rôle ou retirer quelqu’un.",
                           TextStyle::Subheadline, Ink::Secondary);
    note->setWordWrap(true);
    auto *leave = new StudioButton({"Quitter ce partage"}, StudioButton::Look::Destructive);
    connect(leave, &StudioButton::clicked, this, [this] {
        if (m_working)
            return;
        // The local button hides the method of the same name, hence the explicit this-> in the
        // confirmation's action.
        Alert::confirm(this, "Quitter ce partage ?",
                       Platform::wording("Il disparaîtra de votre compte et de ce Mac. Son propriétaire le conserve "
                                         "et peut vous inviter à nouveau."),
                       "Quitter", StudioButton::Look::Destructive, [this] { this->leave(); });
    });
    column->addWidget(note);
    column->addWidget(leave, 0, Qt::AlignLeft);
    return box;
}

QCoro::Task<> ScenarioShareSheet::change(std::function<QCoro::Task<>(const SiteSyncAPI &)> request, OnFailure onFailure)
{
    // Blocked before the first wait, so a second click finds m_working set and sends nothing.
    setWorking(true);
    m_status->setMessage({}, StatusMessage::Tone::Information);
    // A local of the coroutine, so the reference handed to the request stays valid through the
    // wait.
    const SiteSyncAPI service = *m_service;
    try {
        co_await whileAlive(this, request(service));
        // The site's list tells whether the scenario is shared, which the account window shows beside it.
        m_account.refreshQuietly();
    } catch (const CancellationError &) {
        co_return;
    } catch (...) {
        m_status->setMessage(describe(std::current_exception()), StatusMessage::Tone::Failure);
        // An invitation that failed must not reach load, which would build the form again and lose
        // the typed name. The controls are therefore enabled here instead of in showCollaborators.
        if (onFailure == OnFailure::KeepInput) {
            setWorking(false);
            co_return;
        }
    }
    // A role or an access that the site refused would otherwise stay on screen as if it had been taken.
    co_await load();
}

QCoro::Task<> ScenarioShareSheet::leave()
{
    setWorking(true);
    m_status->setMessage({}, StatusMessage::Tone::Information);
    try {
        // m_workspace is a guarded pointer that may have become null since the sheet opened.
        // Throwing sends that case down the same path as a refusal by the site.
        if (!m_workspace)
            throw SiteSyncError(SiteSyncError::Unauthorized);
        co_await whileAlive(this, m_workspace->leave(m_design, m_me));
        // The sheet closes with m_working still set, so no control comes back to life in between.
        accept();
    } catch (const CancellationError &) {
    } catch (...) {
        m_status->setMessage(describe(std::current_exception()), StatusMessage::Tone::Failure);
        setWorking(false);
    }
}

// The close button and the status lie outside m_content, so the sheet can still be closed while a
// request runs.
void ScenarioShareSheet::setWorking(bool working)
{
    m_working = working;
    if (m_content)
        m_content->setEnabled(!working);
}
