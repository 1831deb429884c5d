/*
 * Records how one JSON tree differs from another as a list of changes, and replays that list on a
 * tree. The builder descends both trees together and keeps the path to where it stands, which each
 * change copies. Replaying follows that path down again and rebuilds the containers along it, so
 * the tree given stays as it was.
 */
#include "model/JSONDelta.h"

#include "core/Unicode.h"

#include <cmath>

namespace {

/// Numbers are told apart by their sign too, so that −0 stays −0.
bool sameNumber(double from, double to)
{
    return from == to && std::signbit(from) == std::signbit(to);
}

bool sameObject(const JSONObject &from, const JSONObject &to)
{
    // Compares where the members are stored, not what they are. A false answer therefore does not
    // mean a difference: equal objects stored apart are walked, and yield no change.
    return from.begin() == to.begin() && from.size() == to.size();
}

bool sameArray(const JSONArray &from, const JSONArray &to)
{
    return from.constData() == to.constData() && from.size() == to.size();
}

/// Equal without looking inside: shared objects and arrays, and equal scalars.
bool sameAtOnce(const JSONValue &from, const JSONValue &to)
{
    if (from.kind() != to.kind())
        return false;
    switch (from.kind()) {
    case JSONValue::Kind::Object:
        return sameObject(from.toObject(), to.toObject());
    case JSONValue::Kind::Array:
        return sameArray(from.toArray(), to.toArray());
    case JSONValue::Kind::String:
        return from.toString() == to.toString();
    case JSONValue::Kind::Number:
        return sameNumber(from.toNumber(), to.toNumber());
    case JSONValue::Kind::Bool:
        return from.isTrue() == to.isTrue();
    case JSONValue::Kind::Null:
        return true;
    }
    return false;
}

// Counts the whole subtree by recursion. A text adds two bytes per code unit, so "abc" adds 6; the
// loops find nothing to visit in a value of another kind.
qsizetype bytesOf(const JSONValue &value)
{
    qsizetype bytes = sizeof(JSONValue);
    if (const std::optional<QString> text = value.asString())
        bytes += text->size() * qsizetype(sizeof(QChar));
    for (const JSONValue &element : value.toArray())
        bytes += bytesOf(element);
    for (const JSONMember &member : value.toObject())
        bytes += member.key.size() * qsizetype(sizeof(QChar)) + bytesOf(member.value);
    return bytes;
}

}

/// Walks both trees at once, and skips at once what they share.
class JSONDelta::Builder
{
public:
    explicit Builder(QList<Change> &changes)
        : m_changes(changes)
    {
    }

    void value(const JSONValue &from, const JSONValue &to)
    {
        // Nothing can be compared inside two different kinds, so the new value replaces the old
        // one whole.
        if (from.kind() != to.kind())
            return add(Change::Kind::Set, to);
        switch (from.kind()) {
        case JSONValue::Kind::Object:
            return object(from.toObject(), to.toObject());
        case JSONValue::Kind::Array:
            return array(from.toArray(), to.toArray());
        case JSONValue::Kind::String:
            return text(from.toString(), to.toString());
        case JSONValue::Kind::Number:
        case JSONValue::Kind::Bool:
        case JSONValue::Kind::Null:
            if (!sameAtOnce(from, to))
                add(Change::Kind::Set, to);
            return;
        }
    }

private:
    /// Members are sorted by key, so one pass over both finds those that went, came or changed.
    void object(const JSONObject &from, const JSONObject &to)
    {
        if (sameObject(from, to))
            return;
        const JSONMember *old = from.begin();
        const JSONMember *current = to.begin();
        // From {a, b} to {b, c}, `a` is removed, `b` is compared and `c` is set. Both sides must
        // be sorted as `Unicode::precedes` sorts them, or a key on both sides would be taken for
        // one removed and one added. When neither key precedes the other, they are the same key,
        // perhaps in two spellings.
        while (old != from.end() || current != to.end()) {
            if (current == to.end() || (old != from.end() && Unicode::precedes(old->key, current->key))) {
                member(old->key, [&] { add(Change::Kind::Remove); });
                ++old;
            } else if (old == from.end() || Unicode::precedes(current->key, old->key)) {
                member(current->key, [&] { add(Change::Kind::Set, current->value); });
                ++current;
            } else {
                // A key spelled another way is set again, so that the new spelling comes back too.
                member(current->key, [&] {
                    if (old->key == current->key)
                        value(old->value, current->value);
                    else
                        add(Change::Kind::Set, current->value);
                });
                ++old;
                ++current;
            }
        }
    }

    /// Elements keep their place when the array keeps its length; otherwise the changed middle is replaced.
    void array(const JSONArray &from, const JSONArray &to)
    {
        if (sameArray(from, to))
            return;
        const qsizetype shorter = std::min(from.size(), to.size());
        qsizetype start = 0;
        while (start < shorter && sameAtOnce(from[start], to[start]))
            ++start;
        qsizetype end = 0;
        // The bound keeps the common end from overlapping the common start. From [1, 1] to [1, 1,
        // 1], the start takes 2 elements and leaves 0 for the end, so the middle is one element;
        // unbounded, the end would take 2 as well and the middle would measure -1.
        while (end < shorter - start && sameAtOnce(from[from.size() - 1 - end], to[to.size() - 1 - end]))
            ++end;
        // From [a, b, c] to [a, x, y, c], one element is kept at each end and the middle becomes
        // [x, y].
        if (from.size() != to.size())
            return add(Change::Kind::Splice, to.mid(start, to.size() - start - end), start, end);
        // With equal lengths each position is compared in depth, so an edit inside one element
        // costs only that edit and not the whole element. The positions stay valid on replay, as
        // none of these changes moves an element.
        for (qsizetype index = start; index < from.size() - end; ++index)
            member(index, [&] { value(from[index], to[index]); });
    }

    void text(const QString &from, const QString &to)
    {
        // The document has just compared the same two versions of a long text, which is then not read again.
        const auto [start, end] = Unicode::commonEnds(from, to);
        if (start == from.size() && start == to.size())
            return;
        // If "chat" becomes "chant" with 3 units kept at the start and 1 at the end, the middle
        // starts at 3 and measures 5 - 3 - 1 = 1: "n". A pure deletion leaves an empty middle.
        add(Change::Kind::Splice, to.mid(start, to.size() - start - end), start, end);
    }

    template <typename Visit>
    void member(const Step &step, const Visit &visit)
    {
        // The step is on the path only during the visit, so whatever `add` records meanwhile
        // belongs to this member. A change recorded outside any visit has an empty path and
        // concerns the root.
        m_path.append(step);
        visit();
        m_path.removeLast();
    }

    void add(Change::Kind kind, const JSONValue &value = {}, qsizetype keptStart = 0, qsizetype keptEnd = 0)
    {
        m_changes.append({m_path, kind, value, keptStart, keptEnd});
    }

    QList<Step> m_path;
    QList<Change> &m_changes;
};

JSONDelta JSONDelta::between(const JSONValue &from, const JSONValue &to)
{
    JSONDelta delta;
    Builder(delta.m_changes).value(from, to);
    return delta;
}

JSONValue JSONDelta::appliedTo(const JSONValue &from) const
{
    JSONValue result = from;
    // Each change works on the result of the one before. An empty delta gives back the value it
    // received.
    for (const Change &change : m_changes)
        result = changed(result, change, 0);
    return result;
}

// `depth` is the number of steps already followed, and `value` is what stands at that point of the
// path.
JSONValue JSONDelta::changed(const JSONValue &value, const Change &change, qsizetype depth)
{
    // The end of the path is reached here for the root, for array elements and for splices.
    // Setting or removing an object's member is settled one step earlier, by the object that holds
    // the key.
    if (depth == change.path.size())
        return change.kind == Change::Kind::Splice ? spliced(value, change) : change.value;
    if (const auto *index = std::get_if<qsizetype>(&change.path[depth])) {
        JSONArray array = value.toArray();
        // A position beyond the end, possible on a tree other than the original, leaves the array
        // unchanged.
        if (*index < array.size()) {
            JSONValue element = changed(array.at(*index), change, depth + 1);
            array[*index] = std::move(element);
        }
        return array;
    }
    const QString &key = std::get<QString>(change.path[depth]);
    JSONObject object = value.toObject();
    if (depth + 1 < change.path.size() || change.kind == Change::Kind::Splice) {
        JSONValue member = changed(object[key], change, depth + 1);
        object.set(key, std::move(member));
        return object;
    }
    // The member goes even before a set, so that it comes back under the key as the change spells
    // it.
    object.remove(key);
    if (change.kind == Change::Kind::Set)
        object.set(key, change.value);
    return object;
}

/// Bounded by the value's length, should it not be the one that the delta was made from.
JSONValue JSONDelta::spliced(const JSONValue &value, const Change &change)
{
    // The kind of the middle tells a text from an array, even when the middle is empty.
    if (change.value.isString()) {
        const QString text = value.toString();
        // With 3 and 1 units to keep but a text of only 2, the start is cut to 2 and the end to 0,
        // so no unit is used twice.
        const qsizetype start = std::min(change.keptStart, text.size());
        const qsizetype end = std::min(change.keptEnd, text.size() - start);
        const QString middle = change.value.toString();
        QString result;
        result.reserve(start + middle.size() + end);
        result.append(QStringView(text).first(start)).append(middle).append(QStringView(text).last(end));
        return result;
    }
    const JSONArray array = value.toArray();
    const qsizetype start = std::min(change.keptStart, array.size());
    const qsizetype end = std::min(change.keptEnd, array.size() - start);
    JSONArray result = array.first(start);
    result.append(change.value.toArray());
    result.append(array.last(end));
    return result;
}

qsizetype JSONDelta::bytes() const
{
    qsizetype bytes = sizeof(*this);
    for (const Change &change : m_changes)
        bytes += qsizetype(sizeof(Change)) + change.path.size() * qsizetype(sizeof(Step)) + bytesOf(change.value);
    return bytes;
}
