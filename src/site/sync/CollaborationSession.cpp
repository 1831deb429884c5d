/*
 * Keeps telling the site which field this window is in and learns who else is there. run()
 * alternates pass(), which makes one presence request, with pause(), until its token is stopped;
 * the answer sets the participants and the shared flag, which decides the length of the next
 * pause. Edits and opened editors change what focus() returns, and in a shared scenario passNow()
 * cuts the pause short so that the site hears of it soon. Session and workspace may be destroyed
 * during an await, hence the QPointers.
 */
#include "site/sync/CollaborationSession.h"

#include "model/FieldKey.h"
#include "model/ScenarioMerge.h"
#include "platform/Wakeup.h"
#include "platform/WhileAlive.h"
#include "site/sync/SiteSyncWorkspace.h"

#include <QCoreApplication>
#include <QSet>

namespace {

/// Sent on its own: the window is going, and nobody waits for the answer.
QCoro::Task<> sayLeaving(SiteSyncAPI service, qint64 design, QString client)
{
    // The parameters are this coroutine's own copies, so the request does not need the session to
    // live on; a failure is dropped.
    try {
        co_await service.presence(design, client, std::nullopt, true);
    } catch (const std::exception &) {
    }
}

}

CollaborationSession::CollaborationSession(std::function<bool()> networkAvailable, Clock clock, Sleep sleep,
                                           QObject *parent)
    : QObject(parent)
    , m_networkAvailable(std::move(networkAvailable))
    , m_clock(std::move(clock))
    , m_sleep(sleep ? std::move(sleep) : Sleep(sleepFor))
    , m_clientID(QUuid::createUuid().toString(QUuid::WithoutBraces).toLower())
{
}

void CollaborationSession::setEditingField(const std::optional<QString> &field)
{
    if (field == m_editingField)
        return;
    m_editingField = field;
    if (m_shared)
        passNow();
}

std::optional<QString> CollaborationSession::focus() const
{
    if (m_editingField)
        return m_editingField;
    // With a lifetime of 20 seconds, an edit 19 seconds old still gives its field and one 20
    // seconds old no longer does.
    if (m_editedField && m_editedAt.secsTo(m_clock()) < editLifetime.count())
        return m_editedField;
    return std::nullopt;
}

QList<SiteParticipant> CollaborationSession::participantsIn(const QString &field) const
{
    QList<SiteParticipant> present;
    for (const SiteParticipant &participant : m_participants)
        if (participant.focus == field)
            present.append(participant);
    return present;
}

QList<SiteParticipant> CollaborationSession::participantsOnItem(const QString &itemID) const
{
    // The key's last part is a field's name, which holds no colon: what comes before it names the item.
    const QStringList items{FieldKey::activity(itemID, {}), FieldKey::moment(itemID, {})};
    QList<SiteParticipant> present;
    for (const SiteParticipant &participant : m_participants) {
        const QString focus = participant.focus.value_or(QString());
        // A focus "a:b:c" is cut to "a:b:", last colon included, and compared whole, so an id that
        // merely begins like another does not match.
        if (focus.contains(':') && items.contains(focus.left(focus.lastIndexOf(':') + 1)))
            present.append(participant);
    }
    return present;
}

QString CollaborationSession::names(const QList<SiteParticipant> &participants)
{
    QSet<qint64> seen;
    QStringList names;
    for (const SiteParticipant &participant : participants)
        if (!seen.contains(participant.userID)) {
            seen.insert(participant.userID);
            names.append(participant.username);
        }
    if (names.size() < 2)
        return names.value(0);
    const QString last = names.takeLast();
    return names.join(", ") + " et " + last;
}

int CollaborationSession::colourIndex(qint64 userID)
{
    constexpr int colours = 8;
    // The remainder is taken before narrowing to int, so a large id can't overflow; a negative one
    // folds back into 0 to 7, as -11 gives -3, then 3.
    return std::abs(int(userID % colours));
}

void CollaborationSession::noteLocalChange(const Scenario &from, const Scenario &to)
{
    const std::optional<QString> field = ScenarioMerge::changedFocus(from, to);
    if (!field)
        return;
    const bool isNew = field != m_editedField;
    m_editedField = field;
    // Renewed at every edit that touches a field, even the same one, so the lifetime runs from the
    // last.
    m_editedAt = m_clock();
    // An open editor takes precedence in focus(), so the site would learn nothing new from an
    // early pass.
    if (isNew && !m_editingField && m_shared)
        passNow();
}

void CollaborationSession::passNow()
{
    if (m_pause)
        m_pause->request_stop();
}

void CollaborationSession::setParticipants(QList<SiteParticipant> participants)
{
    if (participants == m_participants)
        return;
    m_participants = std::move(participants);
    emit participantsChanged();
}

void CollaborationSession::setShared(bool shared)
{
    if (shared == m_shared)
        return;
    m_shared = shared;
    emit sharedChanged();
}

QCoro::Task<> CollaborationSession::run(SiteSyncWorkspace *workspace, QUuid recordID, std::stop_token stop)
{
    const QPointer<CollaborationSession> self(this);
    const QPointer<SiteSyncWorkspace> site(workspace);
    std::optional<qint64> design;
    while (!stop.stop_requested()) {
        // Read afresh each time round, since the record may gain or lose its remote design between
        // passes.
        const std::optional<SiteSyncRecord> record = site ? site->record(recordID) : std::nullopt;
        if (record && record->remoteID && m_networkAvailable && m_networkAvailable()) {
            design = record->remoteID;
            co_await pass(site, recordID, *design, stop);
            if (!self)
                co_return;
        }
        co_await pause(stop);
        if (!self)
            co_return;
    }
    setParticipants({});
    // The farewell goes to the last design asked about, and only if the scenario was last known as
    // shared.
    if (m_shared && design && site)
        (void)sayLeaving(site->service(), *design, m_clientID);
}

QCoro::Task<> CollaborationSession::pass(SiteSyncWorkspace *workspace, QUuid recordID, qint64 design,
                                         std::stop_token stop)
{
    const QPointer<SiteSyncWorkspace> site(workspace);
    SitePresence presence;
    try {
        presence = co_await whileAlive(this, workspace->service().presence(design, m_clientID, focus(), false, stop));
    } catch (const std::exception &) {
        co_return; // The next pass tries again.
    }
    if (stop.stop_requested())
        co_return;
    setShared(presence.shared);
    setParticipants(presence.participants);
    // Looked up again because the record may have changed during the request. A missing revision
    // counts as 0; revision 5 on the site against 4 here starts a synchronization, equal ones do
    // not.
    const std::optional<SiteSyncRecord> record = site ? site->record(recordID) : std::nullopt;
    if (record && record->remoteID == design && presence.revision > record->revision.value_or(0))
        (void)site->synchronizeAutomatically(recordID);
}

QCoro::Task<> CollaborationSession::pause(std::stop_token stop)
{
    const QPointer<CollaborationSession> self(this);
    // Copies of a stop source share its state, so this one outlives the session if need be.
    std::stop_source early;
    m_pause = early;
    // The caller's stop and passNow() both end the same wait; run() tells them apart by looking at
    // its own token.
    const std::stop_callback forward(stop, [early]() mutable { early.request_stop(); });
    try {
        co_await m_sleep(m_shared ? sharedPause : alonePause, early.get_token());
    } catch (const CancellationError &) {
    }
    if (self)
        m_pause.reset();
}

bool CollaborationSession::demo()
{
    static const bool requested = QCoreApplication::arguments().contains("--collaboration-demo");
    return requested;
}

void CollaborationSession::showDemo(const Scenario &scenario)
{
    const QList<Activity> activities = scenario.activities();
    // Fields of the scenario itself stand in when activities are lacking: with one activity, the
    // first participant is in its description and the second in the objectives.
    const QString first =
        activities.isEmpty() ? FieldKey::meta("name") : FieldKey::activity(activities.first().id(), "description");
    const QString second =
        activities.size() < 2 ? FieldKey::meta("objectives") : FieldKey::activity(activities[1].id(), "instructions");
    setShared(true);
    setParticipants({
        SiteParticipant{3, "Camille Martin", "demo-camille", first},
        SiteParticipant{6, "Yanis Moreau", "demo-yanis", second},
    });
}
