#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <variant>

class JSONValue;
struct JSONMember;

using JSONArray = QList<JSONValue>;

/// A JSON object, its members sorted by key. Implicitly shared: a copy costs nothing until it is changed.
class JSONObject
{
public:
    JSONObject() = default;
    JSONObject(std::initializer_list<JSONMember> members);

    /// The last of the members that share a key wins.
    [[nodiscard]] static JSONObject fromMembers(QList<JSONMember> members);

    /// Null when the key is absent. The pointer is good until this object changes or goes.
    [[nodiscard]] const JSONValue *find(const QString &key) const;
    [[nodiscard]] bool contains(const QString &key) const { return find(key) != nullptr; }

    /// An absent key reads as null; `find` tells the two apart.
    [[nodiscard]] JSONValue operator[](const QString &key) const;

    void set(const QString &key, JSONValue value);

    /// Returns the value that was there.
    std::optional<JSONValue> remove(const QString &key);

    [[nodiscard]] JSONObject without(const QStringList &keys) const;

    /// The keys of either object, sorted.
    [[nodiscard]] QStringList keysWith(const JSONObject &other) const;

    [[nodiscard]] qsizetype size() const { return m_members.size(); }
    [[nodiscard]] bool isEmpty() const { return m_members.isEmpty(); }
    [[nodiscard]] const JSONMember *begin() const;
    [[nodiscard]] const JSONMember *end() const;

    bool operator==(const JSONObject &other) const;

private:
    [[nodiscard]] qsizetype indexOf(const QString &key) const;

    QList<JSONMember> m_members;
};

/// Any JSON value. Reading it as a kind that it is not gives that kind's empty value.
/// Texts compare by canonical equivalence, and shared data compares equal at once.
class JSONValue
{
public:
    enum class Kind { Object, Array, String, Number, Bool, Null };

    JSONValue(std::nullptr_t = nullptr);
    JSONValue(JSONObject object);
    JSONValue(JSONArray array);
    JSONValue(QString string);
    JSONValue(const char *string);
    JSONValue(double number);
    JSONValue(int number);
    JSONValue(bool flag);
    JSONValue(const void *) = delete; // A pointer would otherwise turn into a bool.

    [[nodiscard]] Kind kind() const { return Kind(m_value.index()); }
    [[nodiscard]] bool isObject() const { return kind() == Kind::Object; }
    [[nodiscard]] bool isArray() const { return kind() == Kind::Array; }
    [[nodiscard]] bool isString() const { return kind() == Kind::String; }
    [[nodiscard]] bool isNumber() const { return kind() == Kind::Number; }
    [[nodiscard]] bool isBool() const { return kind() == Kind::Bool; }
    [[nodiscard]] bool isNull() const { return kind() == Kind::Null; }
    [[nodiscard]] bool isArrayOf(Kind elements) const;

    [[nodiscard]] JSONObject toObject() const;
    [[nodiscard]] JSONArray toArray() const;
    [[nodiscard]] QString toString() const;
    [[nodiscard]] double toNumber(double fallback = 0) const;

    /// Nothing for a value that is no text.
    [[nodiscard]] std::optional<QString> asString() const;

    /// Nothing for a value that is no whole number, or is out of range.
    [[nodiscard]] std::optional<qint64> asInteger() const;

    /// True only for the JSON value `true`.
    [[nodiscard]] bool isTrue() const;

    /// The member of an object; null when it is absent or this is no object.
    [[nodiscard]] JSONValue operator[](const QString &key) const;

    bool operator==(const JSONValue &other) const;

private:
    template <typename T>
    [[nodiscard]] T valueOr(T fallback) const;

    std::variant<JSONObject, JSONArray, QString, double, bool, std::nullptr_t> m_value;
};

struct JSONMember
{
    QString key;
    JSONValue value;

    bool operator==(const JSONMember &other) const;
};
