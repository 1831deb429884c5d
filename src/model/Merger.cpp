/*
 * Merges a local and a remote version of a scenario against their common base, by recursion over
 * the JSON. object() pairs members by key, value() settles what one side changed, and
 * changedByBoth() goes down into objects and arrays or merges text. Arrays whose items have ids
 * first have their survivors chosen and are then put in order. The level passed down tells which
 * keys hold view state or identifiers at that depth. Where two changes can't be combined, the
 * local one stands.
 */
#include "model/Merger.h"

#include "core/Unicode.h"
#include "model/Pedagogy.h"
#include "model/ScenarioMerge.h"
#include "model/TextMerge.h"

namespace {

QString textOf(const JSONValue &value)
{
    return Unicode::normalized(value.toString());
}

QString idOf(const JSONValue &item)
{
    return textOf(item[QStringLiteral("id")]);
}

QSet<QString> setOf(const JSONArray &array, QString (*keyOf)(const JSONValue &))
{
    QSet<QString> keys;
    for (const JSONValue &element : array)
        keys.insert(keyOf(element));
    return keys;
}

/// Objects that each have an id of their own.
bool identified(const JSONArray &array)
{
    // A repeated id makes the set smaller than the array. Either that or an empty id rules out
    // matching items by id.
    const QSet<QString> ids = setOf(array, idOf);
    return ids.size() == array.size() && !ids.contains("");
}

/// Strings, none of them twice.
bool strings(const JSONArray &array)
{
    return std::ranges::all_of(array, &JSONValue::isString) && setOf(array, textOf).size() == array.size();
}

/// A string that either side removed goes; the others stay, the local ones first.
JSONArray stringSet(const Versions<JSONArray> &arrays)
{
    JSONArray baseStrings = arrays.base;
    baseStrings.removeIf([](const JSONValue &element) { return !element.isString(); });
    // What stays out is each base string that the two sides don't both still hold. Base [a, b],
    // local [a, c] and remote [a, b, d] exclude b and give [a, c, d].
    QSet<QString> excluded = setOf(baseStrings, textOf) - (setOf(arrays.local, textOf) & setOf(arrays.remote, textOf));
    JSONArray merged;
    for (const JSONValue &element : arrays.local + arrays.remote) {
        if (!excluded.contains(textOf(element)))
            merged.append(element);
        // Marking the string as used keeps the remote copy of a local string from being added
        // again.
        excluded.insert(textOf(element));
    }
    return merged;
}

JSONValue orNull(const std::optional<JSONValue> &member)
{
    // Absent and null look the same after this, so decisions about removal have to be made on the
    // optional members.
    return member.value_or(nullptr);
}

}

void Merger::Items::reserve(qsizetype count)
{
    ids.reserve(count);
    byId.reserve(count);
}

QString Merger::Items::add(const JSONValue &item)
{
    const QString id = idOf(item);
    ids.append(id);
    // The list of ids keeps repeats, while the table keeps the first item for each id.
    if (!byId.contains(id))
        byId.insert(id, item);
    return id;
}

Merger::Member Merger::Items::find(const QString &id) const
{
    const auto found = byId.find(id);
    return found == byId.end() ? Member() : *found;
}

Merger::Merger(bool keepsLocalViewState)
    : m_keepsLocalViewState(keepsLocalViewState)
{
}

Scenario Merger::scenario(const Versions<Scenario> &scenarios) const
{
    // The sessions are merged on their own, so the general rules must not see them here.
    const auto withoutSessions = [](const Scenario &scenario) { return scenario.fields.without({"sessions"}); };
    Scenario merged{object(scenarios.map(withoutSessions), Level::Document)};
    merged.fields.set("sessions", sessions(scenarios));
    return merged;
}

JSONObject Merger::object(const Versions<JSONObject> &objects, Level level) const
{
    if (objects.local == objects.remote)
        return objects.local;
    // A key that neither side has stays out, whatever the base held.
    QList<JSONMember> merged;
    for (const QString &key : objects.local.keysWith(objects.remote)) {
        const Versions<Member> members = objects.map([&](const JSONObject &object) {
            const JSONValue *found = object.find(key);
            return found ? Member(*found) : Member();
        });
        const bool isKeptViewState = m_keepsLocalViewState && viewStateKeys(level).contains(key);
        // A local change to an identifier wins outright. If the local side left it alone, value()
        // still takes the remote change.
        const bool isDisputedIdentifier = holdsIdentifier(level, key) && members.local != members.base;
        const Member member =
            isKeptViewState || isDisputedIdentifier ? members.local : value(members, levelOfMember(level, key));
        if (member)
            merged.append({key, *member});
    }
    return JSONObject::fromMembers(merged);
}

Merger::Member Merger::value(const Versions<Member> &members, Level level) const
{
    const auto &[base, local, remote] = members;
    // With the remote unchanged the local member is the answer, even when it is absent, which
    // means that the local side removed it.
    if (local == remote || remote == base)
        return local;
    const Versions<JSONValue> values = members.map(orNull);
    // Taking the remote parameters whole would take the remote board layout with them.
    const bool holdsLocalViewState =
        m_keepsLocalViewState && level == Level::Meta && values.local.isObject() && values.remote.isObject();
    // Otherwise the parameters go on to a merge key by key, where remote changes outside the view
    // state still come through.
    if (local == base && !holdsLocalViewState)
        return remote;
    // A local removal stands against a remote change. A remote removal arrives below as null,
    // matches none of the pairs there, and so leaves the local value.
    return local ? changedByBoth(values, level) : Member();
}

JSONValue Merger::changedByBoth(const Versions<JSONValue> &values, Level level) const
{
    // Numbers, booleans and mismatched types fall through to the end: base 50, local 55 and remote
    // 60 give 55.
    const auto &[base, local, remote] = values;
    if (local.isObject() && remote.isObject())
        return object(values.map(&JSONValue::toObject), level);
    if (local.isArray() && remote.isArray()) {
        const Versions<JSONArray> arrays = values.map(&JSONValue::toArray);
        // A base without usable ids counts as empty. Its items then look newly added on both
        // sides, so none is taken for a deletion.
        if (identified(arrays.local) && identified(arrays.remote))
            return identifiedArray({identified(arrays.base) ? arrays.base : JSONArray(), arrays.local, arrays.remote},
                                   level == Level::Outcome ? level : Level::Other);
        if (strings(arrays.local) && strings(arrays.remote))
            return stringSet(arrays);
    }
    // When the text merge gives no result, the local text is kept whole.
    if (base.isString() && local.isString() && remote.isString())
        return TextMerge::merge(base.toString(), local.toString(), remote.toString()).value_or(local.toString());
    return local;
}

JSONArray Merger::identifiedArray(const Versions<JSONArray> &arrays, Level level) const
{
    const Versions<Items> items = arrays.map([](const JSONArray &array) {
        Items indexed;
        for (const JSONValue &element : array)
            indexed.add(element);
        return indexed;
    });
    // The survivors come in a hash, which has no order of its own, so the order is worked out
    // separately.
    const QHash<QString, JSONValue> kept = survivors(items, level);
    JSONArray merged;
    for (const QString &id : orderOf(items, kept))
        merged.append(kept[id]);
    return merged;
}

QHash<QString, JSONValue> Merger::survivors(const Versions<Items> &items, Level level) const
{
    QHash<QString, JSONValue> kept;
    // An id found in the base alone was deleted by both sides, and allIds() leaves it out.
    for (const QString &id : allIds(items)) {
        const Versions<Member> versions{items.base.find(id), items.local.find(id), items.remote.find(id)};
        if (const Member merged = item(versions, level))
            kept.insert(id, *merged);
    }
    return kept;
}

/// An item that one side deleted survives only if the other side changed what it says.
Merger::Member Merger::item(const Versions<Member> &items, Level level) const
{
    const auto &[base, local, remote] = items;
    // An item that both sides hold is never dropped; its members are merged one by one.
    if (local && remote)
        return object(items.map(orNull).map(&JSONValue::toObject), level);
    const Member &remaining = local ? local : remote;
    // View-state keys are left out of the comparison, so folding a panel, say, doesn't save an
    // item that the other side deleted. An item that the base lacks is an addition and stays.
    const auto content = [level](const JSONValue &item) { return item.toObject().without(viewStateKeys(level)); };
    return base && remaining && content(*base) == content(*remaining) ? Member() : remaining;
}

QSet<QString> Merger::allIds(const Versions<Items> &items)
{
    const QStringList ids = items.local.ids + items.remote.ids;
    return {ids.begin(), ids.end()};
}

QStringList Merger::orderOf(const Versions<Items> &items, const QHash<QString, JSONValue> &kept)
{
    // The keys of the survivors are the ids to keep, so each id in the result can be looked up in
    // that hash.
    return ScenarioMerge::order(items.base.ids, items.local.ids, items.remote.ids, {kept.keyBegin(), kept.keyEnd()});
}

QStringList Merger::viewStateKeys(Level level)
{
    switch (level) {
    case Level::Document:
        return ScenarioMerge::viewStateKeys;
    case Level::Meta:
        return ScenarioMerge::viewStateMetaKeys;
    case Level::Moment:
        return ScenarioMerge::viewStateMomentKeys;
    default:
        return {};
    }
}

/// An identifier is chosen from a list. Merged like prose, "onsite" and "online" would give "onsiteonline".
bool Merger::holdsIdentifier(Level level, const QString &key)
{
    switch (level) {
    case Level::Meta:
        return key == u"modeDelivery" || key == u"schoolSystem" || key == u"schoolLevel";
    case Level::Outcome:
        return key == u"category" || key == u"categoryLabel" || key == u"verb";
    case Level::Activity:
        // These keys come from the vocabulary table, so a field added there is merged as an
        // identifier without a change here.
        return std::ranges::count(Pedagogy::fields(), key, &ChoiceField::key) > 0;
    default:
        return false;
    }
}

Merger::Level Merger::levelOfMember(Level level, const QString &key)
{
    // Descending by key reaches the parameters and, through them, the items of "sliders". The
    // moment and activity levels aren't reached this way: the merge of the sessions names them
    // itself.
    if (level == Level::Document && key == u"meta")
        return Level::Meta;
    return level == Level::Meta && key == u"sliders" ? Level::Outcome : Level::Other;
}
