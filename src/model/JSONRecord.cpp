/*
 * An absent key gives empty text, so a record without an id has "".
 */
#include "model/JSONRecord.h"

QString JSONRecord::operator[](const QString &key) const
{
    const JSONValue *value = fields.find(key);
    return value ? value->toString() : QString();
}

QString JSONRecord::id() const
{
    return (*this)[QStringLiteral("id")];
}
