/*
 * Keeps each account's records on disk and remembers the order it last saw. The list in
 * `state.json` decides what exists: a record file that it does not name is ignored. `read` loads
 * and checks the list with its records and notes their order in `m_generations`; `write` compares
 * the new order with that one to choose which files to create, rewrite or remove, and reads the
 * account first if that was never done. A failed read leaves an empty generation, which makes
 * `write` refuse the account until a later `read` succeeds. `writeDocument` does not consult the
 * generations.
 */
#include "site/sync/SiteSyncDisk.h"

#include "core/Files.h"
#include "core/JSON.h"
#include "core/UserError.h"
#include "core/Uuid.h"

#include <QDir>

#include <sys/stat.h>

#include <cerrno>

namespace {

constexpr auto stateName = "state.json";
constexpr auto recordsName = "Records";
constexpr auto documentsName = "Documents";

constexpr QFile::Permissions privateFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

/// Creates the folder and those that lead to it; those of the last `private` levels that it creates are for
/// their owner alone.
void makeFolder(const QString &path, int privateLevels)
{
    // Collects the private levels, outermost first. With 3 levels, "/d/SiteSync/key/Records" gives
    // SiteSync, key and Records, and "/d" is left to `mkpath`. At least one level is needed, since
    // the first is read below.
    QStringList levels;
    for (QString level = path; levels.size() < privateLevels; level = QFileInfo(level).path())
        levels.prepend(level);
    const auto failure = [](const QString &folder) {
        return UserError(
            QString("Impossible de créer le dossier «\u00A0%1\u00A0».").arg(QDir::toNativeSeparators(folder)));
    };
    if (!QDir().mkpath(QFileInfo(levels.first()).path()))
        throw failure(path);
    for (const QString &level : std::as_const(levels)) {
        // A folder that already exists keeps the permissions it has.
        if (QFileInfo(level).isDir())
            continue;
        // `EEXIST` is no failure: another process may have created the folder since the test
        // above.
        if (::mkdir(QFile::encodeName(level).constData(), 0700) != 0 && errno != EEXIST)
            throw failure(level);
        // The process's umask can take bits away from the mode given to `mkdir`; this sets them
        // exactly.
        QFile::setPermissions(level, privateFolder);
    }
}

UserError unreadable(const QString &reason)
{
    return UserError("Les copies synchronisées de ce compte n’ont pas pu être lues ; elles sont laissées telles "
                     "quelles. "
                     + reason);
}

QList<QUuid> orderOf(const QList<SiteSyncRecord> &records)
{
    QList<QUuid> order;
    order.reserve(records.size());
    for (const SiteSyncRecord &record : records)
        order.append(record.id);
    return order;
}

}

SiteSyncDisk::SiteSyncDisk(QString folder)
    : m_folder(std::move(folder))
{
}

SiteSyncDisk SiteSyncDisk::applicationSupport()
{
    const QString data = Files::dataFolder();
    if (data.isEmpty())
        throw UserError("Le dossier des données de l’utilisateur est introuvable.");
    return SiteSyncDisk(data + "/SiteSync");
}

// Without a slash the key is a single path component, and the test of the dot rules out "." and
// "..". A null character would cut the path short in a system call.
QString SiteSyncDisk::accountFolder(const QString &accountKey) const
{
    // The key is a digest; anything that could lead out of the store is no account of ours.
    if (accountKey.isEmpty() || accountKey.startsWith('.') || accountKey.contains('/') || accountKey.contains('\0'))
        throw UserError("Ce compte ne peut pas avoir de copies synchronisées sur cet ordinateur.");
    return m_folder + '/' + accountKey;
}

QString SiteSyncDisk::documentsFolder(const QString &accountKey) const
{
    return accountFolder(accountKey) + '/' + documentsName;
}

QString SiteSyncDisk::statePath(const QString &accountKey) const
{
    return accountFolder(accountKey) + '/' + stateName;
}

QString SiteSyncDisk::recordPath(const QString &accountKey, const QUuid &id) const
{
    return accountFolder(accountKey) + '/' + recordsName + '/' + Uuid::text(id) + ".json";
}

QList<SiteSyncRecord> SiteSyncDisk::read(const QString &accountKey)
{
    try {
        QList<SiteSyncRecord> records = load(accountKey);
        m_generations.insert(accountKey, orderOf(records));
        return records;
    } catch (const UserError &error) {
        // The entry stays, but empty, so that `knownOrder` refuses to write instead of taking the
        // account for a new one.
        m_generations.insert(accountKey, std::nullopt);
        throw unreadable(error.message());
    }
}

// Fails as a whole on the first bad entry. If the rest were returned, the next `write` would drop
// the missing record from the list for good.
QList<SiteSyncRecord> SiteSyncDisk::load(const QString &accountKey) const
{
    const QString state = statePath(accountKey);
    // `exists` follows links, so a link whose target is gone looks absent. The second test keeps
    // such an account from passing as empty and then being written over.
    if (!QFileInfo(state).exists() && !QFileInfo(state).isSymLink())
        return {};
    const JSONValue order = JSON::parse(Files::read(state))["records"];
    if (!order.isArrayOf(JSONValue::Kind::String))
        throw UserError("La liste des copies est illisible.");
    QList<SiteSyncRecord> records;
    QSet<QUuid> seen;
    for (const JSONValue &text : order.toArray()) {
        const std::optional<QUuid> id = Uuid::parse(text.toString());
        if (!id || seen.contains(*id))
            throw UserError("La liste des copies est illisible.");
        seen.insert(*id);
        SiteSyncRecord record = SiteSyncRecord::fromJSON(JSON::parse(Files::read(recordPath(accountKey, *id))));
        // `write` names the file after the record's id, so a mismatch would later save the record
        // under another name.
        if (record.id != *id)
            throw UserError("Une copie synchronisée est illisible.");
        records.append(std::move(record));
    }
    return records;
}

QList<QUuid> SiteSyncDisk::knownOrder(const QString &accountKey)
{
    // When this first read fails, it throws with the actual reason; later calls find the empty
    // generation and give the advice below.
    if (!m_generations.contains(accountKey))
        (void)read(accountKey);
    const Generation &generation = m_generations[accountKey];
    if (!generation)
        throw unreadable("Réparez ou retirez le dossier «\u00A0" + QDir::toNativeSeparators(accountFolder(accountKey))
                         + "\u00A0» pour pouvoir à nouveau synchroniser.");
    return *generation;
}

// With A and B stored, records C and A, and A in `changed`, this writes C, then the order C, A,
// then A, and removes B. An exception before the order is written leaves the former generation in
// place, so a new attempt treats C as new again.
void SiteSyncDisk::write(const QString &accountKey, const QList<SiteSyncRecord> &records, const QSet<QUuid> &changed)
{
    const QList<QUuid> former = knownOrder(accountKey);
    const QList<QUuid> order = orderOf(records);
    makeFolder(accountFolder(accountKey) + '/' + recordsName, 3);

    // New records first and former ones last, so that the order never names a file that is not there yet,
    // and a record changed along with a new one (a copy) has its copy listed before it changes.
    const QSet<QUuid> formerIDs(former.begin(), former.end());
    for (const SiteSyncRecord &record : records)
        if (!formerIDs.contains(record.id)) // Listed without its file, it would make the store unreadable.
            writeRecord(accountKey, record);
    if (order != former)
        writeOrder(accountKey, order);
    // A former record that differs but is not named in `changed` is not saved.
    for (const SiteSyncRecord &record : records)
        if (changed.contains(record.id) && formerIDs.contains(record.id))
            writeRecord(accountKey, record);

    const QSet<QUuid> kept(order.begin(), order.end());
    for (const QUuid &id : former)
        if (!kept.contains(id))
            QFile::remove(recordPath(accountKey, id)); // Unlisted, it is ignored even if it stays.
}

void SiteSyncDisk::writeRecord(const QString &accountKey, const SiteSyncRecord &record) const
{
    Files::writePrivately(recordPath(accountKey, record.id), JSON::compact(record.toJSON()));
}

void SiteSyncDisk::writeOrder(const QString &accountKey, const QList<QUuid> &order)
{
    JSONArray texts;
    for (const QUuid &id : order)
        texts.append(Uuid::text(id));
    Files::writePrivately(statePath(accountKey), JSON::pretty(JSONObject{{"records", texts}}));
    // Reached only once the file is written, so the generation matches the list on disk.
    m_generations.insert(accountKey, order);
}

// Creates the account's documents folder whatever `path` is; the caller chooses a path inside it.
void SiteSyncDisk::writeDocument(const QString &accountKey, const QString &path, const QByteArray &bytes)
{
    makeFolder(documentsFolder(accountKey), 3);
    Files::writePrivately(path, bytes);
}
