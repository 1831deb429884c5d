#pragma once

#include "core/JSONValue.h"

#include <algorithm>

/// What moments and activities share: a JSON object, kept whole so that unknown keys survive.
struct JSONRecord
{
    JSONObject fields;

    /// The text under a key; empty when the key is absent or holds another kind.
    [[nodiscard]] QString operator[](const QString &key) const;

    [[nodiscard]] QString id() const;

    bool operator==(const JSONRecord &) const = default;
};

/// One record per element of an array. An element that is no object reads as a record without fields.
template <typename Record>
[[nodiscard]] QList<Record> recordsOf(const JSONValue &array)
{
    const JSONArray elements = array.toArray();
    QList<Record> records;
    records.reserve(elements.size());
    for (const JSONValue &element : elements)
        records.append(Record{{element.toObject()}});
    return records;
}

template <typename Record>
[[nodiscard]] JSONArray arrayOf(const QList<Record> &records)
{
    JSONArray array;
    array.reserve(records.size());
    for (const Record &record : records)
        array.append(record.fields);
    return array;
}

/// The position of the record with this id, or -1.
template <typename Record>
[[nodiscard]] qsizetype indexOfId(const QList<Record> &records, const QString &id)
{
    const auto found = std::ranges::find(records, id, &Record::id);
    return found == records.end() ? -1 : found - records.begin();
}
