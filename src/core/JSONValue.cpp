/*
 * Holds JSON values in a variant and object members in a list sorted by `Unicode::precedes`, with
 * no two equivalent keys. Lookup, insertion, union and comparison all rely on that order, which
 * `fromMembers` establishes and `set` preserves. `kind()` is the variant's index, so the
 * alternatives and the `Kind` enumerators must stay in the same order.
 */
#include "core/JSONValue.h"

#include "core/Unicode.h"

#include <algorithm>
#include <cmath>

using Unicode::precedes;

JSONObject::JSONObject(std::initializer_list<JSONMember> members)
    : JSONObject(fromMembers(members))
{
}

JSONObject JSONObject::fromMembers(QList<JSONMember> members)
{
    // Equal neighbours count as out of order too, so a list that passes is both sorted and free of
    // duplicates, and is kept as it is.
    const auto outOfOrder = [](const QString &left, const QString &right) { return !precedes(left, right); };
    if (std::ranges::adjacent_find(members, outOfOrder, &JSONMember::key) != members.end()) {
        // The stable sort keeps equal keys in their reversed order, and `std::unique` keeps the
        // first of each run, which is the last one given: a=1, b=2, a=3 becomes a=3, b=2.
        std::ranges::reverse(members);
        std::ranges::stable_sort(members, precedes, &JSONMember::key);
        // Not std::ranges::unique, whose result clang cannot yet read with this standard library.
        const auto same = [](const JSONMember &left, const JSONMember &right) {
            return Unicode::equal(left.key, right.key);
        };
        members.erase(std::unique(members.begin(), members.end(), same), members.end());
    }
    JSONObject object;
    object.m_members = std::move(members);
    return object;
}

/// Objects are small, and looking for the very same spelling is much faster than ordering texts.
qsizetype JSONObject::indexOf(const QString &key) const
{
    constexpr qsizetype largestScanned = 32;
    if (size() <= largestScanned) {
        if (const JSONMember *member = std::ranges::find(*this, key, &JSONMember::key); member != end())
            return member - begin();
    }
    // Reached also when the scan fails, because a key may be stored in another spelling: "é" as
    // one character matches "e" followed by a combining accent only here.
    const JSONMember *member = std::ranges::lower_bound(*this, key, precedes, &JSONMember::key);
    return member != end() && Unicode::equal(member->key, key) ? member - begin() : -1;
}

const JSONValue *JSONObject::find(const QString &key) const
{
    const qsizetype index = indexOf(key);
    return index < 0 ? nullptr : &m_members[index].value;
}

JSONValue JSONObject::operator[](const QString &key) const
{
    const JSONValue *value = find(key);
    return value ? *value : JSONValue();
}

void JSONObject::set(const QString &key, JSONValue value)
{
    // An existing member keeps its own spelling of the key; only the value changes.
    if (const qsizetype index = indexOf(key); index >= 0) {
        m_members[index].value = std::move(value);
        return;
    }
    // The first member that does not precede the key marks its place: "b" goes to index 1 between
    // "a" and "c".
    const qsizetype place = std::ranges::lower_bound(*this, key, precedes, &JSONMember::key) - begin();
    m_members.insert(place, JSONMember{key, std::move(value)});
}

std::optional<JSONValue> JSONObject::remove(const QString &key)
{
    const qsizetype index = indexOf(key);
    if (index < 0)
        return std::nullopt;
    return m_members.takeAt(index).value;
}

JSONObject JSONObject::without(const QStringList &keys) const
{
    JSONObject rest = *this;
    for (const QString &key : keys)
        rest.remove(key);
    return rest;
}

QStringList JSONObject::keysWith(const JSONObject &other) const
{
    QList<JSONMember> members;
    // Both sides must be sorted the same way. A key found in both is listed once, in this object's
    // spelling.
    std::ranges::set_union(*this, other, std::back_inserter(members), precedes, &JSONMember::key, &JSONMember::key);
    QStringList keys;
    std::ranges::transform(members, std::back_inserter(keys), &JSONMember::key);
    return keys;
}

const JSONMember *JSONObject::begin() const
{
    return m_members.constData();
}

const JSONMember *JSONObject::end() const
{
    return begin() + size();
}

bool JSONObject::operator==(const JSONObject &other) const
{
    // Comparing position by position is enough, since equal objects hold their members in the same
    // order.
    return m_members == other.m_members;
}

bool JSONMember::operator==(const JSONMember &other) const
{
    return Unicode::equal(key, other.key) && value == other.value;
}

JSONValue::JSONValue(std::nullptr_t)
    : m_value(nullptr)
{
}

JSONValue::JSONValue(JSONObject object)
    : m_value(std::in_place_type<JSONObject>, std::move(object))
{
}

JSONValue::JSONValue(JSONArray array)
    : m_value(std::in_place_type<JSONArray>, std::move(array))
{
}

JSONValue::JSONValue(QString string)
    : m_value(std::in_place_type<QString>, std::move(string))
{
}

JSONValue::JSONValue(const char *string)
    : JSONValue(QString(string))
{
}

JSONValue::JSONValue(double number)
    : m_value(number)
{
}

JSONValue::JSONValue(int number)
    : m_value(double(number))
{
}

JSONValue::JSONValue(bool flag)
    : m_value(flag)
{
}

// Matches the stored type exactly and converts nothing: the string "12" read as a number gives the
// fallback.
template <typename T>
T JSONValue::valueOr(T fallback) const
{
    const T *value = std::get_if<T>(&m_value);
    return value ? *value : fallback;
}

JSONObject JSONValue::toObject() const
{
    return valueOr(JSONObject());
}

JSONArray JSONValue::toArray() const
{
    return valueOr(JSONArray());
}

QString JSONValue::toString() const
{
    return valueOr(QString());
}

bool JSONValue::isArrayOf(Kind elements) const
{
    const JSONArray array = toArray();
    // `isArray` is needed because another kind reads as an empty array, for which `all_of` is
    // true. A real empty array passes for every kind.
    return isArray() && std::ranges::all_of(array, [=](const JSONValue &value) { return value.kind() == elements; });
}

std::optional<qint64> JSONValue::asInteger() const
{
    const double number = toNumber();
    // Converting a double out of range to an integer is undefined, hence the bound, which also
    // stops infinities. NaN differs from itself and fails the second test. So 3.0 gives 3, and 2.5
    // nothing.
    if (!isNumber() || number != std::trunc(number) || std::abs(number) >= 0x1p63)
        return std::nullopt;
    return qint64(number);
}

std::optional<QString> JSONValue::asString() const
{
    return isString() ? std::optional(toString()) : std::nullopt;
}

double JSONValue::toNumber(double fallback) const
{
    return valueOr(fallback);
}

bool JSONValue::isTrue() const
{
    return valueOr(false);
}

JSONValue JSONValue::operator[](const QString &key) const
{
    const auto *object = std::get_if<JSONObject>(&m_value);
    return object ? (*object)[key] : JSONValue();
}

bool JSONValue::operator==(const JSONValue &other) const
{
    if (isString() && other.isString())
        return Unicode::equal(std::get<QString>(m_value), std::get<QString>(other.m_value));
    // Arrays and objects come back to this operator for their elements, so nested texts are
    // compared by equivalence too. Values of different kinds are never equal.
    return m_value == other.m_value;
}
