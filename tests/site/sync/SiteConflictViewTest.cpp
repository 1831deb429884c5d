/*
 * Builds a record in conflict with the site, then drives the review sheet with clicks and keys,
 * checking both what it shows and what the workspace holds afterwards. The conflict comes from two
 * workspaces of one account: the first brings the site to revision 2, the second synchronizes a
 * record that still claims revision 1. The tests act on the sheet and then wait for a condition
 * with Drive::await, because the sheet does not settle within the click itself.
 */
#include "site/sync/views/SiteConflictView.h"

#include "SyncingSite.h"
#include "site/sync/SiteSyncError.h"
#include "support/DocumentTesting.h"
#include "support/Drive.h"
#include "support/SampleScenarios.h"
#include "support/Testing.h"
#include "ui/Disclosure.h"

#include <QPlainTextEdit>
#include <QScrollBar>

namespace {

/// Alice's lesson, renamed on the site by one computer while another one, which never shared a version with the
/// site, renamed it too: the second one's record is in conflict.
class ConflictReview : public testing::Test
{
protected:
    ConflictReview()
    {
        // The first synchronization uploads the lesson as revision 1; staging a new title and
        // synchronizing again brings the site to revision 2. Both must finish before the stray
        // record is written, which borrows the remoteID they produce.
        auto owner = site.workspace(site.alice, ownerFolder);
        const QUuid uploaded = owner->addLocal(SampleScenarios::lesson()).id;
        resultOf(owner->synchronize(uploaded));
        owner->stage({uploaded, site.accountKey(site.alice)}, titled("Revu / site", SampleScenarios::lesson()),
                     std::nullopt);
        resultOf(owner->synchronize(uploaded));

        // Names the same design on the site but claims revision 1 while the site is at 2, and its
        // title differs from the site's. Neither side can simply replace the other, so
        // synchronizing it ends in a conflict.
        const SiteSyncRecord stray{.id = QUuid::createUuid(),
                                   .remoteID = owner->record(uploaded)->remoteID,
                                   .revision = 1,
                                   .local = titled("Autre", SampleScenarios::lesson())};
        // Has to be on disk before the workspace over the same folder is used, since that is where
        // the workspace finds the record to synchronize.
        SiteSyncDisk(folder.path("SiteSync")).write(site.accountKey(site.alice), {stray}, {stray.id});
        workspace = site.workspace(site.alice, folder);
        resultOf(workspace->synchronize(stray.id));
        id = stray.id;
        // Wider than the 900 pixels that the sheet may reach, so that a narrow window is not what
        // keeps the sheet under that bound.
        window.resize(1000, 800);
        Drive::activate(&window);
    }

    // The sheet is found again among the windows rather than kept from its construction. A test
    // that closes it should watch it with a QPointer, as it may be gone by then.
    SiteConflictView *openSheet()
    {
        (new SiteConflictView(*workspace, id, &window))->open();
        return Drive::window<SiteConflictView>();
    }

    // Tells how many versions are on display: empty while the details are collapsed, two when both
    // sides show. The match is on the start of the label, so the sentence beginning with "Votre
    // version" is not counted.
    [[nodiscard]] static QStringList headings(QWidget *root)
    {
        QStringList found;
        for (const QString &label : Drive::labels(root))
            if (label.startsWith("Version"))
                found.append(label);
        return found;
    }

    // Members are destroyed in reverse order, so the window and the widgets it owns go before the
    // workspace they refer to, and the workspace before its folder and site.
    SyncingSite site;
    const ScratchFolder ownerFolder, folder;
    std::unique_ptr<SiteSyncWorkspace> workspace;
    QUuid id;
    QWidget window;
};

}

TEST_F(ConflictReview, ShowsBothVersionsSideBySideOnceExpanded)
{
    ASSERT_EQ(workspace->record(id)->status(), SiteSyncStatus::Conflict);
    SiteConflictView *sheet = openSheet();
    EXPECT_TRUE(headings(sheet).isEmpty());
    EXPECT_GE(sheet->width(), 640);
    EXPECT_LE(sheet->width(), 900);
    EXPECT_EQ(QApplication::focusWidget(), sheet); // no control

    Drive::click(Drive::find<Disclosure>(sheet));
    Drive::await("the versions", [&] { return headings(sheet).size() == 2; });
    EXPECT_EQ(headings(sheet), (QStringList{"Version de cet ordinateur", "Version du site · révision 2"}));
    const QStringList texts = Drive::labels(sheet);
    EXPECT_TRUE(texts.contains("Le scénario a changé sur cet ordinateur et sur le site. Conservez les deux versions "
                               "pour poursuivre votre travail."));
    EXPECT_TRUE(texts.contains(
        "Votre version devient une copie indépendante sur cet ordinateur, en attente de synchronisation."));
    EXPECT_FALSE(texts.join('\n').contains("Mac")) << texts.join('\n').toStdString();
    const auto *mine = Drive::find<QPlainTextEdit>(sheet, "Version de cet ordinateur");
    const auto *theirs = Drive::find<QPlainTextEdit>(sheet, "Version du site · révision 2");
    // Global coordinates make the two boxes comparable even if they have different parents: same
    // top edge, the local version on the left.
    EXPECT_LT(mine->mapToGlobal(QPoint()).x(), theirs->mapToGlobal(QPoint()).x());
    EXPECT_EQ(mine->mapToGlobal(QPoint()).y(), theirs->mapToGlobal(QPoint()).y());
    // A small tolerance, as an odd width cannot be split into two equal halves.
    EXPECT_NEAR(mine->width(), theirs->width(), 2);
    EXPECT_LE(mine->height(), 240);

    // The site's version, whole, keys sorted at every level and its slash as it is.
    const QString text = theirs->toPlainText();
    EXPECT_TRUE(text.contains(R"("name": "Revu / site")")) << text.left(500).toStdString();
    EXPECT_LT(text.indexOf(R"("allNotesExpanded")"), text.indexOf(R"("intentionsCollapsed")"));
    EXPECT_LT(text.indexOf(R"("intentionsCollapsed")"), text.indexOf(R"("meta")"));
    EXPECT_LT(text.indexOf(R"("categoryLabel")"), text.indexOf(R"("id": "o0")"));
    EXPECT_LT(text.indexOf(R"("id": "o0")"), text.indexOf(R"("verb")"));
    EXPECT_TRUE(mine->toPlainText().contains(R"("name": "Autre")"));

    // Long lines scroll sideways in their box rather than wrapping, and the text can be selected.
    EXPECT_EQ(mine->lineWrapMode(), QPlainTextEdit::NoWrap);
    // A maximum above zero means that the text is taller than its box, so the height limit leads
    // to scrolling instead of cutting the text.
    EXPECT_GT(mine->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(mine->textInteractionFlags() & Qt::TextSelectableByMouse);

    Drive::click(Drive::find<Disclosure>(sheet));
    Drive::await("the versions hidden", [&] { return headings(sheet).isEmpty(); });
}

TEST_F(ConflictReview, KeepingBothClosesTheSheetAndListsTheCopyLast)
{
    // Copied before the click, because resolving the conflict changes the record and the site's
    // document is needed for the comparison below.
    const SiteSyncRecord before = *workspace->record(id);
    SiteConflictView *sheet = openSheet();
    // Becomes null if closing deletes the sheet, so the wait accepts a sheet that is either
    // destroyed or merely hidden.
    QPointer<SiteConflictView> watched(sheet);
    Drive::click(sheet, "Conserver les deux versions");
    Drive::await("the sheet closed", [&] { return !watched || !watched->isVisible(); });

    const QList<SiteSyncRecord> records = workspace->records();
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records.first().status(), SiteSyncStatus::Synchronized);
    // The original record takes the site's document and counts as synchronized. The local text
    // moves to a new record without a remoteID, which stays pending until it is uploaded.
    EXPECT_EQ(records.first().local, before.remoteConflict->document);
    EXPECT_EQ(records.last().local.name(), "Autre — copie Mac");
    EXPECT_EQ(records.last().status(), SiteSyncStatus::Pending);
    EXPECT_FALSE(records.last().remoteID);
}

TEST_F(ConflictReview, AFailureIsToldInTheReviewAndChangesNothing)
{
    SiteConflictView *sheet = openSheet();
    // A sync of the record that is still waiting for the site.
    site.accesses[site.alice]->holdsNext = true;
    // Kept instead of awaited: waiting here would block on the held access. While it runs, the
    // record is listed as syncing and keepBoth is refused.
    auto running = workspace->synchronize(id);
    ASSERT_TRUE(workspace->syncing().contains(id));
    const QList<SiteSyncRecord> before = workspace->records();

    Drive::click(sheet, "Conserver les deux versions");
    const QString refusal = SiteSyncError(SiteSyncError::InvalidResponse).message();
    Drive::await("the failure", [&] { return Drive::labels(sheet).contains(refusal); });
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(workspace->records(), before);

    // Lets the held synchronization finish before the fixture destroys the workspace and the site
    // that it uses.
    site.accesses[site.alice]->release.wake();
    resultOf(std::move(running));
}

TEST_F(ConflictReview, AConflictResolvedElsewhereLeavesOnlyTheHeader)
{
    SiteConflictView *sheet = openSheet();
    Drive::click(Drive::find<Disclosure>(sheet));
    (void)workspace->keepBoth(id);
    // Equality with a single label proves that explanation and versions are gone, while the sheet
    // itself stays open until Escape.
    Drive::await("only the header", [&] { return Drive::labels(sheet) == QStringList{"Examiner le conflit"}; });
    Drive::press(Qt::Key_Escape);
    Drive::await("the sheet closed", [] { return !Drive::visibleWindow<SiteConflictView>(); });
}

TEST_F(ConflictReview, ARecordWithoutASiteVersionShowsOnlyItsOwnAndCannotBeResolved)
{
    (void)workspace->keepBoth(id);
    // Read after the conflict was resolved, so this record no longer carries a version from the
    // site.
    const SiteSyncRecord mine = *workspace->record(id);
    // Counts calls of the success callback; it must stay at zero because both attempts are
    // refused.
    int kept = 0;
    auto *content = new SiteConflictContent(
        mine, *workspace, [&](const SiteSyncRecord &) { ++kept; }, &window);
    content->show();
    Drive::click(Drive::find<Disclosure>(&window));
    Drive::await("the version", [&] { return !headings(&window).isEmpty(); });
    EXPECT_EQ(headings(&window), QStringList{"Version de cet ordinateur"});

    // A second failure replaces the first.
    Drive::click(&window, "Conserver les deux versions");
    Drive::click(&window, "Conserver les deux versions");
    const QString refusal = SiteSyncError(SiteSyncError::InvalidResponse).message();
    EXPECT_EQ(Drive::labels(&window).count(refusal), 1);
    EXPECT_EQ(kept, 0);
}
