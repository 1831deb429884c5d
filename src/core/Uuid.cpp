/*
 * Makes, spells and parses UUIDs, each through the same spelling function.
 */
#include "core/Uuid.h"

QString Uuid::fresh()
{
    return text(QUuid::createUuid());
}

QString Uuid::text(const QUuid &uuid)
{
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> Uuid::parse(const QString &text)
{
    const QUuid uuid = QUuid::fromString(text);
    // `fromString` tolerates braces and answers malformed text with a null UUID; spelling the
    // result again rejects both.
    return Uuid::text(uuid) == text.toUpper() ? std::optional(uuid) : std::nullopt;
}
