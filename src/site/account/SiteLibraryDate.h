#pragma once

#include "site/sync/SiteDesignSummary.h"

#include <QDateTime>

/// The dates and sharing of a site design, as the library's rows tell them, and the moments of a sync.
namespace SiteLibraryDate {

/// A timestamp of the site: an internet date and time with its zone, with or without fractions of a second,
/// else "yyyy-MM-dd HH:mm:ss" in this computer's time zone. Nothing for any other text.
[[nodiscard]] std::optional<QDateTime> parse(const QString &text);

/// The day of a moment, abbreviated: "2 mars 2026", "10 févr. 2026".
[[nodiscard]] QString day(const QDateTime &date);

/// The day and the time of a moment: "10 févr. 2026 à 12:00".
[[nodiscard]] QString moment(const QDateTime &date);

/// "Modifié le" and the day of the last change, or the revision when the site's date cannot be read.
[[nodiscard]] QString caption(const SiteDesignSummary &summary);

/// Who shares the design: "Partagé" for the teacher's own, "Partagé par" its owner for someone else's.
[[nodiscard]] QString sharing(const SiteDesignSummary &summary);

}
