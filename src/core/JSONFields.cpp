/*
 * Reads members of a record through one check, `expect`, which throws on a wrong kind before any
 * conversion could replace the value with an empty one. An absent key reads as null and so fails
 * the same check.
 */
#include "core/JSONFields.h"

#include "core/UserError.h"

namespace {

JSONValue expect(const JSONValue &value, JSONValue::Kind kind)
{
    if (value.kind() != kind)
        throw UserError("Les données reçues n’ont pas le format attendu.");
    return value;
}

}

JSONFields::JSONFields(const JSONValue &record)
    : m_record(expect(record, JSONValue::Kind::Object).toObject())
{
}

QString JSONFields::text(const QString &key) const
{
    return expect(m_record[key], JSONValue::Kind::String).toString();
}

double JSONFields::number(const QString &key) const
{
    return expect(m_record[key], JSONValue::Kind::Number).toNumber();
}

JSONArray JSONFields::array(const QString &key) const
{
    return expect(m_record[key], JSONValue::Kind::Array).toArray();
}

// One element that is not a string fails the whole list; an empty array gives an empty list.
QStringList JSONFields::texts(const QString &key) const
{
    QStringList list;
    for (const JSONValue &element : array(key))
        list.append(expect(element, JSONValue::Kind::String).toString());
    return list;
}

// Only null is excused: a number here still throws.
std::optional<QString> JSONFields::optionalText(const QString &key) const
{
    return m_record[key].isNull() ? std::nullopt : std::optional(text(key));
}
