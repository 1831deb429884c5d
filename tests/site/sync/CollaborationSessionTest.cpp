/*
 * Runs collaboration sessions against a test site and checks what they post to presence.php and
 * what they learn about each other. run() repeats until its stop token is triggered, and each pass
 * ends in a pause that a test ends with elapse(), so tests move the loop forward one pass at a
 * time. Time moves only through the site's clock. The tests of names and lookups fill a session
 * with showDemo() instead and never start the loop.
 */
#include "site/sync/CollaborationSession.h"

#include "Pauses.h"
#include "SyncingSite.h"
#include "support/SampleScenarios.h"
#include "support/Testing.h"

namespace {

using std::chrono::milliseconds;

// One entry per participant, such as "bob:activity:a1:description", with a dash when the
// participant is in no field.
QStringList focusesOf(const CollaborationSession &session)
{
    QStringList focuses;
    for (const SiteParticipant &participant : session.participants())
        focuses.append(participant.username + ':' + participant.focus.value_or("-"));
    return focuses;
}

// Read from the server's requests in order of arrival, so it shows what was sent before another
// session has heard of it.
QStringList postedFocuses(const LoopbackServer &server)
{
    QStringList focuses;
    for (const LoopbackServer::Request &request : server.requests())
        if (request.target.endsWith("presence.php"))
            focuses.append(JSON::parse(request.body)["focus"].toString());
    return focuses;
}

int leavingPresences(const LoopbackServer &server)
{
    int count = 0;
    for (const LoopbackServer::Request &request : server.requests())
        if (request.target.endsWith("presence.php") && JSON::parse(request.body)["leaving"].isTrue())
            ++count;
    return count;
}

}

TEST(CollaborationSession, CoEditorsSeeWhereTheOthersAreAndTakeInNewRevisions)
{
    SyncingSite site;
    const ScratchFolder aliceFolder, bobFolder;
    auto alice = site.workspace(site.alice, aliceFolder);
    const QUuid aliceRecord = alice->addLocal(SampleScenarios::lesson()).id;
    // The first upload gives the record its remote ID, which is read on the next line and needed
    // for sharing.
    resultOf(alice->synchronize(aliceRecord));
    const qint64 design = *alice->record(aliceRecord)->remoteID;
    site.share(design, site.alice, "bob", SiteShareRole::Editor);
    auto bob = site.workspace(site.bob, bobFolder);
    resultOf(bob->refresh());
    const QUuid bobRecord = resultOf(bob->downloadToMac(design)).id;

    Pauses pauses;
    CollaborationSession aliceSession([] { return true; }, site.clock.clock(), pauses.sleep());
    CollaborationSession bobSession([] { return true; }, site.clock.clock(), pauses.sleep());
    EXPECT_EQ(aliceSession.clientID(), aliceSession.clientID().toLower());
    EXPECT_NE(aliceSession.clientID(), bobSession.clientID());
    std::stop_source aliceStop, bobStop;
    auto aliceRun = aliceSession.run(alice.get(), aliceRecord, aliceStop.get_token());
    // Waits until Alice's first pass has been answered, so that she is already known to the site
    // when Bob's first pass asks who is there.
    runUntil([&] { return aliceSession.shared(); });
    auto bobRun = bobSession.run(bob.get(), bobRecord, bobStop.get_token());
    runUntil([&] { return !bobSession.participants().isEmpty(); });
    EXPECT_EQ(focusesOf(bobSession), QStringList{"alice:-"});
    EXPECT_EQ(pauses.durations.first(), CollaborationSession::sharedPause);

    // Opening an editor in a shared scenario tells the others at once, without waiting for the pause.
    bobSession.setEditingField("activity:a1:description");
    runUntil([&] { return postedFocuses(site.server).contains("activity:a1:description"); });
    // Bob's post has reached the site, but Alice hears of it only on her next pass, so her pause
    // has to end first.
    pauses.elapse();
    runUntil([&] { return focusesOf(aliceSession) == QStringList{"bob:activity:a1:description"}; });
    EXPECT_EQ(pauses.durations.last(), CollaborationSession::sharedPause);

    // An edit counts as where the teacher is for a while.
    const Scenario before = alice->record(aliceRecord)->local;
    const Scenario after = SampleScenarios::withActivityValue(before, "a2", "instructions", "Par deux.");
    // The session finds the edited field by comparing the two versions: only the instructions of
    // a2 differ, which gives "activity:a2:instructions".
    aliceSession.noteLocalChange(before, after);
    EXPECT_EQ(aliceSession.focus(), "activity:a2:instructions");
    runUntil([&] { return postedFocuses(site.server).contains("activity:a2:instructions"); });
    // stage() takes the new version before the old one, the reverse of noteLocalChange().
    alice->stage({aliceRecord, alice->account().key}, after, before);
    resultOf(alice->synchronize(aliceRecord));

    // Bob's next pass hears of revision 2 and synchronizes.
    pauses.elapse();
    // Waits for the synchronization to finish as well as for the new revision, so that the
    // contents are compared when nothing is under way.
    runUntil([&] { return bob->record(bobRecord)->revision == 2 && bob->syncing().isEmpty(); });
    EXPECT_EQ(bob->record(bobRecord)->local, alice->record(aliceRecord)->local);
    runUntil([&] { return focusesOf(bobSession) == QStringList{"alice:activity:a2:instructions"}; });
    // No editor is open in Alice's session, so her focus came from the edit alone and ends once
    // exactly this time has passed.
    site.clock.advance(CollaborationSession::editLifetime);
    EXPECT_EQ(aliceSession.focus(), std::nullopt);

    // Closing Bob's window says so once, and Alice stops seeing him.
    bobStop.request_stop();
    runUntil([&] { return bobRun.isReady(); });
    EXPECT_TRUE(bobSession.participants().isEmpty());
    runUntil([&] { return leavingPresences(site.server) == 1; });
    pauses.elapse();
    runUntil([&] { return aliceSession.participants().isEmpty(); });
    aliceStop.request_stop();
    runUntil([&] { return aliceRun.isReady(); });
}

TEST(CollaborationSession, NothingIsSentWithoutNetworkOrBeforeTheFirstUpload)
{
    SyncingSite site;
    const ScratchFolder folder;
    auto workspace = site.workspace(site.alice, folder);
    const QUuid record = workspace->addLocal(SampleScenarios::lesson()).id;
    // Captured by reference, so each pass sees the value that the test has set by then.
    bool online = true;
    Pauses pauses;
    CollaborationSession session([&] { return online; }, site.clock.clock(), pauses.sleep());
    std::stop_source stop;
    auto run = session.run(workspace.get(), record, stop.get_token());
    // A recorded pause means that a pass is over. This one sent nothing because the scenario has
    // no remote copy yet; the second sends nothing because the network is off.
    runUntil([&] { return pauses.durations.size() == 1; });
    EXPECT_EQ(site.requestsTo("presence.php"), 0);

    resultOf(workspace->synchronize(record));
    online = false;
    pauses.elapse();
    runUntil([&] { return pauses.durations.size() == 2; });
    EXPECT_EQ(site.requestsTo("presence.php"), 0);

    online = true;
    pauses.elapse();
    runUntil([&] { return site.requestsTo("presence.php") == 1 && pauses.durations.size() == 3; });
    EXPECT_FALSE(session.shared());
    // All three passes use the longer-term setting for a scenario nobody else shares, including
    // the one that did post.
    EXPECT_EQ(pauses.durations, QList<milliseconds>(3, CollaborationSession::alonePause));
    stop.request_stop();
    runUntil([&] { return run.isReady(); });
    EXPECT_EQ(leavingPresences(site.server), 0); // Nobody else could have seen the window.
}

TEST(CollaborationSession, TheDemonstrationPlacesTwoCoEditorsInTheScenario)
{
    CollaborationSession session([] { return false; });
    EXPECT_FALSE(CollaborationSession::demo());
    session.showDemo(SampleScenarios::lesson());
    EXPECT_TRUE(session.shared());
    EXPECT_EQ(focusesOf(session),
              (QStringList{"Camille Martin:activity:a0:description", "Yanis Moreau:activity:a1:instructions"}));
}

TEST(CollaborationSession, CoEditorsAreFoundByFieldAndByItemAndNamedOnce)
{
    CollaborationSession session([] { return false; });
    session.showDemo(SampleScenarios::lesson());
    EXPECT_EQ(CollaborationSession::names(session.participantsIn("activity:a0:description")), "Camille Martin");
    EXPECT_EQ(CollaborationSession::names(session.participantsOnItem("a1")), "Yanis Moreau");
    // The item is matched by its whole identifier: "a" does not find a0 or a1.
    EXPECT_TRUE(session.participantsOnItem("a").isEmpty());
    EXPECT_TRUE(session.participantsIn("activity:a0:notes").isEmpty());

    // Person 7 has two windows with different client IDs. The first three entries therefore give
    // two names, in order of first appearance.
    const QList<SiteParticipant> windows{
        {7, "Léa", "1", {}}, {9, "Marc", "2", {}}, {7, "Léa", "3", {}}, {4, "Inès", "4", {}}};
    EXPECT_EQ(CollaborationSession::names(windows.mid(0, 1)), "Léa");
    EXPECT_EQ(CollaborationSession::names(windows.mid(0, 3)), "Léa et Marc");
    EXPECT_EQ(CollaborationSession::names(windows), "Léa, Marc et Inès");
    EXPECT_EQ(CollaborationSession::names({}), "");

    // The results fit the remainder by 8 of the number without its sign: -11 gives 3 and 16 gives
    // 0. INT64_MIN is included because its positive counterpart does not fit in 64 bits, so
    // negating it would overflow.
    const QList<int> colours{CollaborationSession::colourIndex(3), CollaborationSession::colourIndex(-11),
                             CollaborationSession::colourIndex(16), CollaborationSession::colourIndex(INT64_MIN)};
    EXPECT_EQ(colours, (QList<int>{3, 3, 0, 0}));
}
