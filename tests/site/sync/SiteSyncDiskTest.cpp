/*
 * Exercises the rules that give a sync record its status and digest, then the store that keeps
 * such records on disk, one folder per account. The helpers build records by hand, so the expected
 * values come from the test and not from a sync. The store tests write with one SiteSyncDisk and
 * mostly read back with another over the same folder, so that only what reached the disk can
 * satisfy them. File inodes and modes are used to see what a write replaced and who may open it.
 */
#include "site/sync/SiteSyncDisk.h"

#include "core/Files.h"
#include "core/Uuid.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"

#include <QTimeZone>

#include <sys/stat.h>

// NOLINTNEXTLINE(readability-identifier-naming): GoogleTest looks for this name.
void PrintTo(const SiteSyncRecord &record, std::ostream *out)
{
    // The JSON form makes a failed comparison of two records show their fields instead of raw
    // bytes.
    PrintTo(record.toJSON(), out);
}

namespace {

const QString account = "0f1e2d3c";

Scenario titled(const QString &title)
{
    Scenario scenario = Scenario::blank();
    scenario.setMetaValue("name", title);
    return scenario;
}

// The title goes into the document as well, so versions with different titles also differ in
// content, not just in their numbers.
SiteDesign siteVersion(qint64 id, qint64 revision, const QString &title)
{
    SiteDesign design;
    design.id = id;
    design.revision = revision;
    design.title = title;
    design.updatedAt = "2026-03-04T05:06:07Z";
    design.role = "editor";
    design.document = titled(title);
    return design;
}

// With neither a remoteID nor a base, the record counts as Pending. Each call draws a new id, so
// two records with the same title still differ.
SiteSyncRecord unlinked(const QString &title)
{
    return SiteSyncRecord{.id = QUuid::createUuid(), .local = titled(title)};
}

/// Every field set, and none left at its default.
SiteSyncRecord linked()
{
    SiteSyncRecord record = unlinked("Leçon liée");
    record.remoteID = 42;
    record.revision = 7;
    record.base = titled("Leçon de base");
    record.remoteConflict = siteVersion(42, 8, "Leçon du site");
    record.remoteMissing = true;
    // The 890 milliseconds are deliberate: a store that kept whole seconds would fail the round
    // trip.
    record.lastSyncedAt = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 890), Qt::UTC);
    record.readOnly = true;
    // Computed from the finished local scenario; a later change to local would leave this digest
    // behind.
    record.fileDigest = SiteSyncRecord::digest(record.local);
    return record;
}

// The inode shows whether a file was replaced: an untouched file keeps its number, while a newly
// written one put in its place has another.
struct FileStamp
{
    ino_t inode;
    mode_t mode;
};

FileStamp stampOf(const QString &path)
{
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        throw std::runtime_error("no such file");
    // The mask drops the file type bits, so a folder can be compared with plain 0700.
    return {status.st_ino, status.st_mode & 07777};
}

// Repeats the store's own layout, so a change to where records are kept must be made here too.
QString recordFile(const SiteSyncDisk &disk, const SiteSyncRecord &record)
{
    return disk.accountFolder(account) + "/Records/" + Uuid::text(record.id) + ".json";
}

}

// The fields are set one after another and not cleared, so each step shows which rule wins. At the
// end local differs from base, a conflict is present and the design is gone, yet the status is
// DeletedOnSite.
TEST(SiteSyncRecord, StatusFollowsDeletionThenConflictThenBase)
{
    SiteSyncRecord record = unlinked("Leçon");
    EXPECT_EQ(record.status(), SiteSyncStatus::Pending);
    // An equal base is enough for Synchronized, even though no remoteID is set.
    record.base = record.local;
    EXPECT_EQ(record.status(), SiteSyncStatus::Synchronized);
    record.local = titled("Autre");
    EXPECT_EQ(record.status(), SiteSyncStatus::Pending);
    record.remoteConflict = siteVersion(1, 2, "Site");
    EXPECT_EQ(record.status(), SiteSyncStatus::Conflict);
    record.remoteMissing = true;
    EXPECT_EQ(record.status(), SiteSyncStatus::DeletedOnSite);

    const QStringList labels{label(SiteSyncStatus::OnThisMac), label(SiteSyncStatus::Pending),
                             label(SiteSyncStatus::Synchronized), label(SiteSyncStatus::Conflict),
                             label(SiteSyncStatus::DeletedOnSite)};
    EXPECT_EQ(labels, (QStringList{"Sur ce Mac", "Modifications en attente", "Synchronisé", "Conflit à examiner",
                                   "Supprimé sur le site"}));
}

TEST(SiteSyncRecord, TheDigestIgnoresHiddenKeysAndFollowsContent)
{
    Scenario scenario = titled("Leçon");
    const QString digest = SiteSyncRecord::digest(scenario);
    EXPECT_EQ(digest.size(), 64);
    Scenario identified = scenario;
    // A working file carries the identity of its record in this key. Were it part of the digest,
    // stamping the file would look like an edit.
    identified.fields.set("_trevaluneMac", JSONObject{{"id", Uuid::fresh()}, {"accountKey", account}});
    EXPECT_EQ(SiteSyncRecord::digest(identified), digest);
    EXPECT_NE(SiteSyncRecord::digest(titled("Leçon 2")), digest);
}

TEST(SiteSyncDisk, RecordsComeBackWholeAndInOrder)
{
    const ScratchFolder folder;
    const QList<SiteSyncRecord> records{linked(), unlinked("Sans lien"), unlinked("Troisième")};
    SiteSyncDisk(folder.path("SiteSync"))
        .write(account, records, {}); // New records are written whatever `changed` says.

    SiteSyncDisk fresh(folder.path("SiteSync"));
    EXPECT_EQ(fresh.read(account), records);
    // An account that was never written reads as an empty list, not as an error.
    EXPECT_EQ(fresh.read("un autre compte"), QList<SiteSyncRecord>{});
}

TEST(SiteSyncDisk, OnlyTheOwnerMayReadTheStore)
{
    const ScratchFolder folder;
    SiteSyncDisk disk(folder.path("SiteSync"));
    const SiteSyncRecord record = unlinked("Leçon");
    disk.write(account, {record}, {record.id});
    const QString document = disk.documentsFolder(account) + "/doc.json";
    disk.writeDocument(account, document, "{}");

    // Modes are compared for equality, so one extra bit for the group or for others fails, and so
    // does one too few for the owner.
    for (const QString &path : {disk.folder(), disk.accountFolder(account), disk.accountFolder(account) + "/Records",
                                disk.documentsFolder(account)})
        EXPECT_EQ(stampOf(path).mode, 0700u) << path.toStdString();
    for (const QString &path : {disk.accountFolder(account) + "/state.json", recordFile(disk, record), document})
        EXPECT_EQ(stampOf(path).mode, 0600u) << path.toStdString();
}

TEST(SiteSyncDisk, AnEditRewritesOnlyItsRecordAndARemovalDropsItsFile)
{
    const ScratchFolder folder;
    SiteSyncDisk disk(folder.path("SiteSync"));
    QList<SiteSyncRecord> records{unlinked("Un"), unlinked("Deux"), unlinked("Trois")};
    disk.write(account, records, {records[0].id, records[1].id, records[2].id});
    const QString state = disk.accountFolder(account) + "/state.json";
    // Taken after the first write, so that any difference later comes from the edit alone.
    const ino_t stateBefore = stampOf(state).inode;
    const ino_t otherBefore = stampOf(recordFile(disk, records[2])).inode;
    const ino_t editedBefore = stampOf(recordFile(disk, records[1])).inode;

    records[1].local = titled("Deux, revu");
    disk.write(account, records, {records[1].id});

    // The edit leaves the list of records as it was, so the state file has no reason to be
    // rewritten.
    EXPECT_EQ(stampOf(state).inode, stateBefore);
    EXPECT_EQ(stampOf(recordFile(disk, records[2])).inode, otherBefore);
    EXPECT_NE(stampOf(recordFile(disk, records[1])).inode, editedBefore);
    EXPECT_EQ(SiteSyncDisk(disk.folder()).read(account), records);

    const SiteSyncRecord removed = records.takeFirst();
    // The set of changed ids is empty: the file goes because its record is no longer in the list.
    disk.write(account, records, {});
    EXPECT_FALSE(QFileInfo::exists(recordFile(disk, removed)));
    EXPECT_EQ(SiteSyncDisk(disk.folder()).read(account), records);
}

TEST(SiteSyncDisk, AnUnreadableStoreIsReportedAndNeverOverwritten)
{
    // Builds a sound store in its own folder, damages it, and gives the error of reading it. Each
    // case also checks that a write is refused afterwards.
    const auto unreadableBy = [](const std::function<void(SiteSyncDisk &, const SiteSyncRecord &)> &damage) {
        const ScratchFolder folder;
        SiteSyncDisk disk(folder.path("SiteSync"));
        const SiteSyncRecord record = unlinked("Leçon");
        disk.write(account, {record}, {record.id});
        damage(disk, record);
        // Read after the damage, since it is the damaged file that must survive the refused write
        // byte for byte.
        const QByteArray state = Files::read(disk.accountFolder(account) + "/state.json");

        // A new disk has to read from the files. The same one then tries to write, which must be
        // refused because its read failed.
        SiteSyncDisk reader(disk.folder());
        const QString error = errorOf([&] { return reader.read(account); });
        const QString refusal = errorOf([&] { reader.write(account, {unlinked("Nouvelle")}, {}); });
        EXPECT_EQ(Files::read(disk.accountFolder(account) + "/state.json"), state);
        EXPECT_TRUE(refusal.startsWith("Les copies synchronisées de ce compte n’ont pas pu être lues"))
            << refusal.toStdString();
        return error;
    };

    const QStringList errors{
        unreadableBy([](SiteSyncDisk &disk, const SiteSyncRecord &) {
            // The JSON breaks off in the middle of its list, so the state file cannot be parsed.
            Files::writeAtomically(disk.accountFolder(account) + "/state.json", "{\"records\": [");
        }),
        unreadableBy(
            [&](SiteSyncDisk &disk, const SiteSyncRecord &record) { QFile::remove(recordFile(disk, record)); }),
        unreadableBy([&](SiteSyncDisk &disk, const SiteSyncRecord &record) {
            // This is valid JSON with the right id but without the other fields, so the fault is
            // in the record and not in the syntax.
            Files::writeAtomically(recordFile(disk, record), "{\"id\": \"" + Uuid::text(record.id).toUtf8() + "\"}");
        }),
    };
    for (const QString &error : errors)
        EXPECT_TRUE(error.startsWith("Les copies synchronisées de ce compte n’ont pas pu être lues"))
            << error.toStdString();
    // Index 2 is the incomplete record, the one case whose precise reason is checked.
    EXPECT_TRUE(errors[2].endsWith("Une copie synchronisée est illisible.")) << errors[2].toStdString();
}

TEST(SiteSyncDisk, AnAccountKeyCannotLeadOutOfTheStore)
{
    const SiteSyncDisk disk("/tmp/SiteSync");
    // As a folder name, the empty key would mean the store itself, ".." its parent, and the last
    // two would reach a sibling or a nested folder.
    for (const char *key : {"", "..", "../autre", "a/b"})
        EXPECT_EQ(errorOf([&] { return disk.accountFolder(key); }),
                  "Ce compte ne peut pas avoir de copies synchronisées sur cet ordinateur.");
    EXPECT_EQ(disk.accountFolder(account), "/tmp/SiteSync/" + account);
}
