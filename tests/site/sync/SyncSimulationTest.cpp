#include "SyncingSite.h"
#include "support/SampleScenarios.h"
#include "support/Testing.h"

#include <deque>
#include <random>

// Three teachers edit one shared scenario on their own computers, through a site that loses requests and
// answers, with tokens that expire and programs that restart. Whatever happens on the way, once the network
// behaves they all end with the site's version, and it holds every edit that nobody else contested.

namespace {

constexpr int editCount = 1000;
constexpr double lostRequests = 0.08;
constexpr double lostAnswers = 0.08;

/// Fields that only one teacher edits, by the activities each one looks after; the last two are everybody's.
const QList<QStringList> ownActivities{{"a0", "a1", "a2"}, {"a3", "a4", "a5"}, {"a6", "a7", "a8"}};
const QStringList contestedActivities{"a9"};
const QStringList textKeys{"description", "instructions", "notes"};

struct Client
{
    qint64 user = 0;
    std::unique_ptr<ScratchFolder> folder = std::make_unique<ScratchFolder>();
    std::unique_ptr<SiteSyncWorkspace> workspace;
    QUuid shared;
    QList<QUuid> ownScenarios;
    int handledRefusals = 0;
};

Scenario withActivityAdded(const Scenario &scenario, int momentIndex, const QString &id, const QString &text)
{
    QList<Moment> moments = scenario.moments();
    Moment &moment = moments[momentIndex % moments.size()];
    QList<Activity> activities = moment.activities();
    Activity activity = Activity::blank();
    activity.fields.set("id", id);
    activity.fields.set("description", text);
    activities.append(activity);
    moment.setActivities(activities);
    Scenario changed = scenario;
    changed.setMoments(moments);
    return changed;
}

QHash<QString, Activity> activitiesByID(const Scenario &scenario)
{
    QHash<QString, Activity> byID;
    for (const Activity &activity : scenario.activities())
        byID.insert(activity.id(), activity);
    return byID;
}

class Simulation
{
public:
    Simulation()
    {
        for (const qint64 user : {site.alice, site.bob, site.chloe})
            clients.push_back(Client{user});
        for (Client &client : clients)
            client.workspace = site.workspace(client.user, *client.folder);
        site.site.fate = [this](const LoopbackServer::Request &) {
            if (!m_faults)
                return StandInSite::Fate::Answered;
            const double draw = m_chance(m_random);
            return draw < lostRequests                 ? StandInSite::Fate::LostOnTheWay
                   : draw < lostRequests + lostAnswers ? StandInSite::Fate::AnswerLost
                                                       : StandInSite::Fate::Answered;
        };
    }

    /// Alice uploads the lesson, shares it and the others download it, all without faults.
    void begin()
    {
        Client &owner = clients[0];
        owner.shared = owner.workspace->addLocal(SampleScenarios::lesson()).id;
        resultOf(owner.workspace->synchronize(owner.shared));
        design = *owner.workspace->record(owner.shared)->remoteID;
        for (const QString name : {"bob", "chloe"})
            site.share(design, site.alice, name, SiteShareRole::Editor);
        for (std::size_t index = 1; index < clients.size(); ++index)
            clients[index].shared = resultOf(clients[index].workspace->downloadToMac(design)).id;
    }

    void step()
    {
        Client &client = clients[int(m_random() % clients.size())];
        reconnect(client);
        site.clock.advance(std::chrono::seconds(m_random() % 120));
        const double draw = m_chance(m_random);
        if (draw < 0.70)
            edit(client);
        else if (draw < 0.85)
            synchronize({&client});
        else if (draw < 0.93)
            synchronize({&clients[0], &clients[1], &clients[2]});
        else if (draw < 0.96)
            restart(client);
        else if (draw < 0.98)
            createOwn(client);
        else
            editOwn(client);
    }

    /// The network behaves again; everybody synchronizes until nothing changes.
    void settle()
    {
        m_faults = false;
        for (int round = 0; round < 3; ++round) {
            for (Client &client : clients) {
                reconnect(client);
                for (const QUuid &id : recordsOf(client))
                    (void)failureOf(client.workspace->synchronize(id));
            }
        }
    }

    [[nodiscard]] QList<QUuid> recordsOf(const Client &client) const
    {
        QList<QUuid> ids;
        for (const SiteSyncRecord &record : client.workspace->records())
            ids.append(record.id);
        return ids;
    }

    SyncingSite site;
    std::deque<Client> clients;
    qint64 design = 0;
    int edits = 0;
    int restarts = 0;
    int failedSyncs = 0;

    /// The last text that each teacher gave to each of their own fields, and the activities they added.
    QHash<QString, QString> expected;
    QStringList added;
    QMultiHash<QUuid, QString> ownEdits;

private:
    /// A new sign-in after the site refused the token, as the account session would do.
    void reconnect(Client &client)
    {
        SiteAccess &access = *site.accesses[client.user];
        if (access.refusals != client.handledRefusals) {
            client.handledRefusals = access.refusals;
            access.signIn();
        }
    }

    void edit(Client &client)
    {
        const int index =
            int(std::find_if(clients.begin(), clients.end(), [&](const Client &each) { return &each == &client; })
                - clients.begin());
        const QString text = QString("c%1 e%2").arg(index).arg(edits++);
        const Scenario before = client.workspace->record(client.shared)->local;
        Scenario after;
        if (m_random() % 10 == 0) {
            const QString id = QString("added-%1-%2").arg(index).arg(edits);
            after = withActivityAdded(before, int(m_random() % 4), id, text);
            added.append(id);
        } else if (m_random() % 2 == 0) {
            // A key of its own, which no later edit replaces: every such edit must reach the end.
            const QString activity = ownActivities[index][int(m_random() % ownActivities[index].size())];
            const QString key = QString("trace%1").arg(edits);
            after = SampleScenarios::withActivityValue(before, activity, key, text);
            expected.insert(activity + ':' + key, text);
        } else {
            const bool contested = m_random() % 3 == 0;
            const QStringList &activities = contested ? contestedActivities : ownActivities[index];
            const QString activity = activities[int(m_random() % activities.size())];
            const QString &key = textKeys[int(m_random() % textKeys.size())];
            after = SampleScenarios::withActivityValue(before, activity, key, text);
            if (!contested)
                expected.insert(activity + ':' + key, text);
        }
        client.workspace->stage({client.shared, client.workspace->account().key}, after, before);
    }

    /// Starts the clients' syncs together, so that they race for the site.
    void synchronize(const QList<Client *> &racing)
    {
        std::vector<QCoro::Task<>> tasks;
        for (Client *client : racing)
            tasks.push_back(client->workspace->synchronize(client->shared));
        // Teachers keep typing while their syncs are under way.
        for (int typed = int(m_random() % 3); typed > 0; --typed) {
            const QDeadlineTimer pause(std::chrono::milliseconds(m_random() % 15));
            while (!pause.hasExpired())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, int(pause.remainingTime()));
            edit(clients[int(m_random() % clients.size())]);
        }
        for (QCoro::Task<> &task : tasks)
            failedSyncs += failureOf(std::move(task)).isEmpty() ? 0 : 1;
    }

    /// Quits the program and opens it again, sometimes in the middle of a sync.
    void restart(Client &client)
    {
        ++restarts;
        std::optional<QCoro::Task<>> interrupted;
        if (m_random() % 2 == 0) {
            interrupted = client.workspace->synchronize(client.shared);
            QCoreApplication::processEvents();
        }
        const QList<SiteSyncRecord> kept = client.workspace->records();
        client.workspace.reset();
        if (interrupted)
            (void)failureOf(std::move(*interrupted));
        client.workspace = site.workspace(client.user, *client.folder);
        EXPECT_EQ(client.workspace->records(), kept);
        client.handledRefusals = site.accesses[client.user]->refusals;
    }

    /// An edit of a scenario of the teacher's own, whose upload may have lost its answer.
    void editOwn(Client &client)
    {
        if (client.ownScenarios.isEmpty())
            return;
        const QUuid id = client.ownScenarios[int(m_random() % client.ownScenarios.size())];
        const Scenario before = client.workspace->record(id)->local;
        const QString key = QString("trace%1").arg(edits++);
        client.workspace->stage({id, client.workspace->account().key},
                                SampleScenarios::withActivityValue(before, "a0", key, key), before);
        ownEdits.insert(id, key);
        if (m_random() % 2 == 0)
            (void)failureOf(client.workspace->synchronize(id));
    }

    /// A scenario of the teacher's own, uploaded at once: its answer may be lost.
    void createOwn(Client &client)
    {
        const QUuid id = client.workspace->addLocal(SampleScenarios::generated(5)).id;
        client.ownScenarios.append(id);
        (void)failureOf(client.workspace->synchronize(id));
    }

    std::mt19937 m_random{20260105};
    std::uniform_real_distribution<double> m_chance{0, 1};
    bool m_faults = true;
};

}

TEST(SyncSimulation, ThreeTeachersEndWithTheSiteVersionAndEveryUncontestedEdit)
{
    Simulation simulation;
    simulation.begin();
    while (simulation.edits < editCount)
        simulation.step();
    simulation.settle();

    const Scenario onSite{simulation.site.site.designs().value(simulation.design).document};
    for (const Client &client : simulation.clients) {
        const SiteSyncRecord record = *client.workspace->record(client.shared);
        EXPECT_EQ(record.status(), SiteSyncStatus::Synchronized);
        EXPECT_EQ(record.local, onSite);
    }
    const QHash<QString, Activity> activities = activitiesByID(onSite);
    for (auto field = simulation.expected.begin(); field != simulation.expected.end(); ++field) {
        const QStringList parts = field.key().split(':');
        EXPECT_EQ(activities.value(parts[0])[parts[1]], field.value()) << field.key().toStdString();
    }
    for (const QString &id : std::as_const(simulation.added))
        EXPECT_TRUE(activities.contains(id)) << id.toStdString();

    // Each scenario of one's own is on the site once, however many of its uploads lost their answer.
    qsizetype own = 0;
    for (const Client &client : simulation.clients) {
        own += client.ownScenarios.size();
        for (const QUuid &id : client.ownScenarios) {
            const SiteSyncRecord record = *client.workspace->record(id);
            ASSERT_TRUE(record.remoteID);
            const Scenario uploaded{simulation.site.site.designs().value(*record.remoteID).document};
            EXPECT_EQ(uploaded, record.local);
            for (const QString &key : simulation.ownEdits.values(id))
                EXPECT_EQ(activitiesByID(uploaded).value("a0")[key], key);
        }
    }
    EXPECT_EQ(simulation.site.site.designs().size(), 1 + own);
    std::cout << "Simulated " << simulation.restarts << " restarts, " << simulation.failedSyncs << " failed syncs, "
              << simulation.site.accesses[simulation.site.alice]->refusals << " tokens refused to alice, " << own
              << " scenarios of one's own, and revision "
              << simulation.site.site.designs().value(simulation.design).revision << " of the shared one.\n";
    EXPECT_GT(simulation.restarts, 10);
    EXPECT_GT(simulation.failedSyncs, 10);
    EXPECT_GT(simulation.site.accesses[simulation.site.alice]->refusals, 0);
}
