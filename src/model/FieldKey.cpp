/*
 * Joins kind, id and key with colons; the scenario's own fields leave the id empty.
 */
#include "model/FieldKey.h"

QString FieldKey::activity(const QString &id, const QString &key)
{
    return "activity:" + id + ':' + key;
}

QString FieldKey::moment(const QString &id, const QString &key)
{
    return "moment:" + id + ':' + key;
}

QString FieldKey::meta(const QString &key)
{
    return "scenario::" + key;
}
