/*
 * Maps the site's role texts to SiteShareRole and back.
 */
#include "site/sync/SiteShareRole.h"

#include <QStringList>

namespace {

// Keep this in the order of Case, since positions in the list are converted to and from its
// values.
const QStringList rawValues = {"owner", "editor", "viewer"};

}

std::optional<SiteShareRole> SiteShareRole::fromRawValue(const QString &text)
{
    const qsizetype index = rawValues.indexOf(text);
    if (index < 0)
        return std::nullopt;
    return SiteShareRole(Case(index));
}

QString SiteShareRole::rawValue() const
{
    return rawValues[m_case];
}

bool SiteShareRole::isSharedWithMe(const std::optional<QString> &role)
{
    // An unknown role counts as not shared.
    const std::optional<SiteShareRole> known = role ? fromRawValue(*role) : std::nullopt;
    return known && *known != Owner;
}
