/*
 * Looks up a learning type in a table built on the first call, with one constant for both
 * "undefined" and unknown names.
 */
#include "model/TypeColors.h"

#include <QHash>

quint32 StudioStyle::hex(const QString &type)
{
    constexpr quint32 undefined = 0xC4C9D1;
    static const QHash<QString, quint32> typeHex{
        {"undefined", undefined}, {"read", 0x4FD1C5},    {"investigate", 0xF28B88}, {"practice", 0xB98AF0},
        {"produce", 0x8FD16A},    {"discuss", 0x6AA8F2}, {"collaborate", 0xF0B242},
    };
    return typeHex.value(type, undefined);
}
