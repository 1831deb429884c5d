#pragma once

#include "site/sync/SiteSyncRecord.h"

#include <QHash>

/// The local store of synced scenarios: one folder for each account, holding the order of its records, one
/// file for each record and, in "Documents", the records' working documents. Only their owner may read them.
///
/// Each record has a file of its own, so that an edit rewrites one scenario however many the account holds.
/// Every file is replaced atomically, and the files are written in an order after which a crash leaves the
/// old records or the new ones, never fewer than either.
class SiteSyncDisk
{
public:
    explicit SiteSyncDisk(QString folder);

    /// "Trevalune/SiteSync" in the user's data folder. Throws a `UserError` when there is none.
    [[nodiscard]] static SiteSyncDisk applicationSupport();

    [[nodiscard]] const QString &folder() const { return m_folder; }
    [[nodiscard]] QString accountFolder(const QString &accountKey) const;
    [[nodiscard]] QString documentsFolder(const QString &accountKey) const;

    /// The account's records in their order; none for an account that has never stored any.
    /// Throws a `UserError` for a store that cannot be read, which is then never written.
    [[nodiscard]] QList<SiteSyncRecord> read(const QString &accountKey);

    /// Makes the store hold `records`. Only the new records, those named in `changed`, the order and the files
    /// of the records that are gone are written. Throws a `UserError`.
    void write(const QString &accountKey, const QList<SiteSyncRecord> &records, const QSet<QUuid> &changed);

    /// Writes a working document, and the folder that holds it. Throws a `UserError`.
    void writeDocument(const QString &accountKey, const QString &path, const QByteArray &bytes);

private:
    /// What the store held when it was last read or written: the order of the records, or nothing when
    /// it could not be read.
    using Generation = std::optional<QList<QUuid>>;

    [[nodiscard]] QString statePath(const QString &accountKey) const;
    [[nodiscard]] QString recordPath(const QString &accountKey, const QUuid &id) const;
    [[nodiscard]] QList<SiteSyncRecord> load(const QString &accountKey) const;
    [[nodiscard]] QList<QUuid> knownOrder(const QString &accountKey);
    void writeRecord(const QString &accountKey, const SiteSyncRecord &record) const;
    void writeOrder(const QString &accountKey, const QList<QUuid> &order);

    QString m_folder;
    QHash<QString, Generation> m_generations;
};
