/*
 * Converts a sync record to and from the JSON of its file, and derives its state from its fields.
 * The status is computed on demand from `local`, `base` and the remote fields, so it is not stored
 * and cannot disagree with them. Reading is strict: a required member that is absent, or a member
 * of the wrong kind, throws a `UserError` instead of giving a partial record. Writing puts null
 * for an empty optional, which reads back as empty.
 */
#include "site/sync/SiteSyncRecord.h"

#include "core/JSON.h"
#include "core/UserError.h"
#include "core/Uuid.h"
#include "document/ScenarioDocument.h"

#include <QCryptographicHash>

namespace {

const QString malformed = "Une copie synchronisée est illisible.";

// For required members: null is refused like an absent one, since its kind differs from the one
// asked for.
JSONValue member(const JSONObject &object, const QString &key, JSONValue::Kind kind)
{
    const JSONValue *value = object.find(key);
    if (!value || value->kind() != kind)
        throw UserError(malformed);
    return *value;
}

/// Absent and null both mean "none".
const JSONValue *optionalMember(const JSONObject &object, const QString &key, JSONValue::Kind kind)
{
    const JSONValue *value = object.find(key);
    if (!value || value->isNull())
        return nullptr;
    if (value->kind() != kind)
        throw UserError(malformed);
    return value;
}

// A number that is not an integer is an error, not an absent value.
std::optional<qint64> optionalInteger(const JSONObject &object, const QString &key)
{
    const JSONValue *value = optionalMember(object, key, JSONValue::Kind::Number);
    if (!value)
        return std::nullopt;
    if (!value->asInteger())
        throw UserError(malformed);
    return value->asInteger();
}

std::optional<Scenario> optionalScenario(const JSONObject &object, const QString &key)
{
    const JSONValue *value = optionalMember(object, key, JSONValue::Kind::Object);
    return value ? std::optional(Scenario{value->toObject()}) : std::nullopt;
}

// Tests whether there is a value, not what it is: a `readOnly` that holds false is written as
// false, and only an unset one as null.
JSONValue orNull(const auto &value, const auto &convert)
{
    return value ? JSONValue(convert(*value)) : JSONValue();
}

// Stored in UTC, so 14:30:05.250 at two hours ahead is written as 12:30:05.250 with a final "Z",
// whatever the computer's time zone.
QString timestamp(const QDateTime &date)
{
    return date.toUTC().toString(Qt::ISODateWithMs);
}

}

// The order sets the priority: a design missing on the site hides a conflict, and either hides
// unsent changes.
SiteSyncStatus SiteSyncRecord::status() const
{
    if (remoteMissing)
        return SiteSyncStatus::DeletedOnSite;
    if (remoteConflict)
        return SiteSyncStatus::Conflict;
    return hasUnsentChanges() ? SiteSyncStatus::Pending : SiteSyncStatus::Synchronized;
}

// Without a base there is nothing to compare with, so the record counts as unsent. Contents are
// compared, not edits: a change that is undone leaves nothing to send.
bool SiteSyncRecord::hasUnsentChanges() const
{
    return !base || local != *base;
}

// Hidden keys are removed first, so two scenarios that differ only in those have the same digest.
QString SiteSyncRecord::digest(const Scenario &scenario)
{
    const QByteArray content = JSON::compact(ScenarioDocument::withoutHiddenKeys(scenario).fields);
    return QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
}

JSONValue SiteSyncRecord::toJSON() const
{
    // A double holds these integers exactly up to 2^53.
    const auto integer = [](qint64 value) { return JSONValue(double(value)); };
    return JSONObject{
        {"id", Uuid::text(id)},
        {"remoteID", orNull(remoteID, integer)},
        {"revision", orNull(revision, integer)},
        {"local", local.fields},
        {"base", orNull(base, [](const Scenario &scenario) { return scenario.fields; })},
        {"remoteConflict", orNull(remoteConflict, [](const SiteDesign &design) { return design.toJSON(); })},
        {"remoteMissing", remoteMissing},
        {"lastSyncedAt", orNull(lastSyncedAt, timestamp)},
        {"readOnly", orNull(readOnly, [](bool flag) { return flag; })},
        {"fileDigest", orNull(fileDigest, [](const QString &text) { return text; })},
    };
}

SiteSyncRecord SiteSyncRecord::fromJSON(const JSONValue &value)
{
    if (!value.isObject())
        throw UserError(malformed);
    const JSONObject object = value.toObject();
    SiteSyncRecord record;
    const std::optional<QUuid> id = Uuid::parse(member(object, "id", JSONValue::Kind::String).toString());
    if (!id)
        throw UserError(malformed);
    record.id = *id;
    record.remoteID = optionalInteger(object, "remoteID");
    record.revision = optionalInteger(object, "revision");
    record.local = Scenario{member(object, "local", JSONValue::Kind::Object).toObject()};
    record.base = optionalScenario(object, "base");
    if (const JSONValue *conflict = optionalMember(object, "remoteConflict", JSONValue::Kind::Object)) {
        record.remoteConflict = SiteDesign::fromJSON(*conflict);
        // A conflict that cannot be read fails the record. Dropping it would make `status` report
        // the record as pending or synchronized.
        if (!record.remoteConflict)
            throw UserError(malformed);
    }
    record.remoteMissing = member(object, "remoteMissing", JSONValue::Kind::Bool).isTrue();
    if (const JSONValue *date = optionalMember(object, "lastSyncedAt", JSONValue::Kind::String)) {
        const QDateTime parsed = QDateTime::fromString(date->toString(), Qt::ISODateWithMs);
        if (!parsed.isValid())
            throw UserError(malformed);
        // Brings a text with another offset, or with none and thus read as local time, to the UTC
        // that `timestamp` writes.
        record.lastSyncedAt = parsed.toUTC();
    }
    // When absent, the flag stays unset, which is kept apart from false.
    if (const JSONValue *flag = optionalMember(object, "readOnly", JSONValue::Kind::Bool))
        record.readOnly = flag->isTrue();
    if (const JSONValue *digest = optionalMember(object, "fileDigest", JSONValue::Kind::String))
        record.fileDigest = digest->toString();
    return record;
}
