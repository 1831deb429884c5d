#pragma once

#include <QList>
#include <QString>

/// What part of the account site a search looks in, or where a result comes from (never `All`).
enum class SiteSearchCategory { All, Help, Models, Scenarios, Competencies, Prompts, References, Other };

namespace SiteSearchCategories {

/// Every category, `All` first, in the order of the filter menu.
[[nodiscard]] const QList<SiteSearchCategory> &all();

/// The name that the site's protocol uses, such as "models".
[[nodiscard]] QString rawValue(SiteSearchCategory category);

/// A name that the site uses; one that this version does not know is `Other`.
[[nodiscard]] SiteSearchCategory fromRawValue(const QString &name);

/// As the teacher reads it.
[[nodiscard]] QString label(SiteSearchCategory category);

}
