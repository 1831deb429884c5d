/*
 * Names the one field to point at when a scenario goes from one version to another. Activities
 * come first, then moments, then the scenario's own keys, and the first difference ends the
 * search. Records are matched by id, so a removal or a new order alone gives nothing.
 */
#include "core/Unicode.h"
#include "model/FieldKey.h"
#include "model/ScenarioMerge.h"

#include <QHash>

namespace {

std::optional<QString> changedKey(const JSONObject &before, const JSONObject &after, const QStringList &ignored)
{
    if (before == after)
        return std::nullopt;
    for (const QString &key : before.keysWith(after)) {
        // An absent key reads as null, so comparing values alone would miss a key that appears
        // with a null value.
        if (!ignored.contains(key) && (before.contains(key) != after.contains(key) || before[key] != after[key]))
            return key;
    }
    return std::nullopt;
}

/// The first changed field of the first changed record. A new record is named without a field.
template <typename Record>
std::optional<QString> changedField(const QList<Record> &before, const QList<Record> &after, const QStringList &ignored,
                                    QString (*fieldKey)(const QString &, const QString &))
{
    QHash<QString, JSONObject> known;
    // Walked backwards because a later insert replaces an earlier one: when an id occurs twice,
    // the first record wins.
    for (auto record = before.rbegin(); record != before.rend(); ++record)
        known.insert(Unicode::normalized(record->id()), record->fields);

    for (const Record &record : after) {
        const auto previous = known.constFind(Unicode::normalized(record.id()));
        if (previous == known.constEnd())
            return fieldKey(record.id(), "");
        if (const std::optional<QString> key = changedKey(*previous, record.fields, ignored))
            return fieldKey(record.id(), *key);
    }
    return std::nullopt;
}

}

std::optional<QString> ScenarioMerge::changedFocus(const Scenario &from, const Scenario &to)
{
    if (from == to)
        return std::nullopt;
    if (auto field = changedField(from.activities(), to.activities(), {}, FieldKey::activity))
        return field;
    // A moment's list of activities is ignored like its view state, so moving an activity is not
    // reported as an edited field of the moment.
    if (auto field = changedField(from.moments(), to.moments(), viewStateMomentKeys + QStringList{"activities"},
                                  FieldKey::moment))
        return field;
    if (const std::optional<QString> key = changedKey(from.meta(), to.meta(), viewStateMetaKeys))
        return FieldKey::meta(*key);
    return std::nullopt;
}
