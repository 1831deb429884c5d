/*
 * Reads the site's timestamps and words them in French. `parse` tries the internet form without a
 * fraction, then with one, then a plain local time, and the first that fits wins. `caption` goes
 * through `parse` and `day`, and `moment` adds the time to `day`. Dates are converted to this
 * computer's time zone before they are worded, so the day shown can differ from the day in the
 * timestamp.
 */
#include "site/account/SiteLibraryDate.h"

#include "site/sync/SiteShareRole.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

namespace {

/// Date, "T", time, maybe a fraction, then "Z" or an offset from UTC.
const QRegularExpression internetDate(QRegularExpression::anchoredPattern(
    R"(([0-9]{4})-([0-9]{2})-([0-9]{2})T([0-9]{2}):([0-9]{2}):([0-9]{2})(\.[0-9]+)?(?:(Z)|([+-])([0-9]{2}):?([0-9]{2})))"));

constexpr int secondsPerHour = 3600;

/// The longest offset from UTC that a time zone has had.
constexpr int largestOffset = 18 * secondsPerHour;

std::optional<QDateTime> internetDateTime(const QString &text, bool withFraction)
{
    const QRegularExpressionMatch match = internetDate.match(text);
    // Group 7 is the fraction with its dot, so each call accepts just one of the two forms.
    if (!match.hasMatch() || match.hasCaptured(7) != withFraction)
        return std::nullopt;
    const auto number = [&](int group) { return match.captured(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    // The fraction is cut or padded to three digits: ".5" becomes "500", so 500 ms, and ".123456"
    // becomes 123 ms.
    QTime time(number(4), number(5), number(6));
    if (withFraction)
        time = time.addMSecs(int(match.captured(7).left(4).mid(1).leftJustified(3, '0').toInt()));
    int offset = 0;
    if (!match.hasCaptured(8)) {
        if (number(10) > 23 || number(11) > 59)
            return std::nullopt;
        // "-05:30" gives (5 × 3600 + 30 × 60) × -1 = -19800 seconds. "+18:30" gives 66600, which
        // is over the limit of 64800 and refused below.
        offset = (number(10) * secondsPerHour + number(11) * 60) * (match.captured(9) == "-" ? -1 : 1);
    }
    if (!date.isValid() || !time.isValid() || std::abs(offset) > largestOffset)
        return std::nullopt;
    return QDateTime(date, time, QTimeZone(offset));
}

std::optional<QDateTime> localDateTime(const QString &text)
{
    const QDateTime parsed = QLocale::c().toDateTime(text, "yyyy-MM-dd HH:mm:ss");
    return parsed.isValid() ? std::optional(parsed) : std::nullopt;
}

}

std::optional<QDateTime> SiteLibraryDate::parse(const QString &text)
{
    if (auto date = internetDateTime(text, false))
        return date;
    if (auto date = internetDateTime(text, true))
        return date;
    return localDateTime(text);
}

QString SiteLibraryDate::day(const QDateTime &date)
{
    return QLocale(QLocale::French).toString(date.toLocalTime().date(), u"d MMM yyyy");
}

QString SiteLibraryDate::moment(const QDateTime &date)
{
    return day(date) + " à " + QLocale(QLocale::French).toString(date.toLocalTime().time(), u"HH:mm");
}

QString SiteLibraryDate::caption(const SiteDesignSummary &summary)
{
    const std::optional<QDateTime> date = parse(summary.updatedAt);
    if (!date)
        return "Révision " + QString::number(summary.revision);
    return "Modifié le " + day(*date);
}

QString SiteLibraryDate::sharing(const SiteDesignSummary &summary)
{
    if (!SiteShareRole::isSharedWithMe(summary.role))
        return "Partagé";
    // A missing owner and an empty one read alike: "Partagé avec vous".
    const QString owner = summary.owner.value_or(QString());
    QString text = owner.isEmpty() ? "Partagé avec vous" : "Partagé par " + owner;
    if (summary.role == SiteShareRole(SiteShareRole::Viewer).rawValue())
        text += " · consultation";
    return text;
}
