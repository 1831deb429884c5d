/*
 * Converts a design's summary to and from JSON. fromJSON() checks the required members first, then
 * passes the optional ones through readOptional(), and a single bad member rejects the whole
 * summary; toJSON() leaves out the optional members that are not set.
 */
#include "site/sync/SiteDesignSummary.h"

namespace {

/// Absent and null read as nothing; a member of another kind makes the record unreadable.
template <typename T>
bool readOptional(const JSONObject &record, const QString &key, JSONValue::Kind kind, std::optional<T> &out)
{
    const JSONValue *member = record.find(key);
    // This leaves the output untouched: true means that nothing is wrong, not that a value was
    // found.
    if (!member || member->isNull())
        return true;
    if (member->kind() != kind)
        return false;
    // T has to suit the kind asked for, since anything but bool is read as text.
    if constexpr (std::is_same_v<T, bool>)
        out = member->isTrue();
    else
        out = member->toString();
    return true;
}

std::optional<qint64> positive(const JSONValue &value)
{
    const std::optional<qint64> number = value.asInteger();
    if (number && *number >= 1)
        return number;
    return std::nullopt;
}

}

std::optional<SiteDesignSummary> SiteDesignSummary::fromJSON(const JSONValue &value)
{
    const JSONObject record = value.toObject();
    const std::optional<qint64> id = positive(record["id"]);
    const std::optional<qint64> revision = positive(record["revision"]);
    const std::optional<QString> title = record["title"].asString();
    const std::optional<QString> updatedAt = record["updatedAt"].asString();
    if (!value.isObject() || !id || !revision || !title || !updatedAt)
        return std::nullopt;

    SiteDesignSummary summary{*id, *title, *revision, *updatedAt, {}, {}, {}};
    using enum JSONValue::Kind;
    if (!readOptional(record, "role", String, summary.role) || !readOptional(record, "owner", String, summary.owner)
        || !readOptional(record, "shared", Bool, summary.shared))
        return std::nullopt;
    return summary;
}

JSONObject SiteDesignSummary::toJSON() const
{
    // The numbers are written as doubles, which hold whole numbers exactly up to 2^53.
    JSONObject record{{"id", double(id)}, {"title", title}, {"revision", double(revision)}, {"updatedAt", updatedAt}};
    if (role)
        record.set("role", *role);
    if (owner)
        record.set("owner", *owner);
    if (shared)
        record.set("shared", *shared);
    return record;
}
