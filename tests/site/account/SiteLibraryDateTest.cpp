/*
 * Checks how the site's timestamps are read and how they and a design's sharing state are worded
 * in French. Parsing is tested on its own first, then through captions built from a small design
 * summary, where an unreadable date falls back to the revision number. Expected local times are
 * computed from the zone of the computer running the tests.
 */
#include "site/account/SiteLibraryDate.h"

#include "support/Testing.h"

#include <QTimeZone>

namespace {

QDateTime utc(int year, int month, int day, int hour, int minute, int second, int millisecond = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, millisecond), QTimeZone::utc());
}

// The fixed revision 7 is what a caption falls back to, so it shows up as "Révision 7".
SiteDesignSummary design(std::optional<QString> role, std::optional<QString> owner = {}, QString updatedAt = {})
{
    return SiteDesignSummary{.id = 4,
                             .title = "Les volcans",
                             .revision = 7,
                             .updatedAt = std::move(updatedAt),
                             .role = std::move(role),
                             .owner = std::move(owner),
                             .shared = true};
}

}

TEST(SiteLibraryDate, ReadsTheSitesThreeFormsOfTimestampAndNothingElse)
{
    // No zone is given, so this is local time, the reading expected for the form with a space.
    const QDateTime local(QDate(2026, 3, 2), QTime(14, 5, 9));
    // The first three texts name one instant: 10:15:30 at +02:00 and 03:15:30 at -0500 are both
    // 08:15:30 UTC. Digits past the millisecond are cut, .123456 giving 123.
    const std::vector<std::pair<QString, std::optional<QDateTime>>> cases = {
        {"2026-03-02T08:15:30Z", utc(2026, 3, 2, 8, 15, 30)},
        {"2026-03-02T10:15:30+02:00", utc(2026, 3, 2, 8, 15, 30)},
        {"2026-03-02T03:15:30-0500", utc(2026, 3, 2, 8, 15, 30)},
        {"2026-03-02T08:15:30.25Z", utc(2026, 3, 2, 8, 15, 30, 250)},
        {"2026-03-02T08:15:30.123456+00:00", utc(2026, 3, 2, 8, 15, 30, 123)},
        {"2026-03-02 14:05:09", local},
        // A date and time without its zone is no internet date.
        {"2026-03-02T08:15:30", std::nullopt},
        {"2026-03-02T08:15:30.Z", std::nullopt},
        {"2026-02-30T08:15:30Z", std::nullopt},
        {"2026-03-02T25:15:30Z", std::nullopt},
        {"2026-03-02T08:15:30+25:00", std::nullopt},
        {"2026-03-02T08:15:30Z\n", std::nullopt},
        {"2026-03-02", std::nullopt},
        {"hier", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &[text, expected] : cases) {
        const std::optional<QDateTime> parsed = SiteLibraryDate::parse(text);
        EXPECT_EQ(parsed.has_value(), expected.has_value()) << text.toStdString();
        if (parsed && expected) {
            // Compares instants, since equal moments may carry different offsets.
            EXPECT_EQ(parsed->toMSecsSinceEpoch(), expected->toMSecsSinceEpoch()) << text.toStdString();
        }
    }
}

TEST(SiteLibraryDate, CaptionsTheDayOfTheLastChangeOrElseTheRevision)
{
    // Midday here, written with this computer's offset from UTC.
    const QDateTime midday(QDate(2026, 3, 2), QTime(12, 0));
    // A plain local time prints in ISO form without an offset, which parse refuses; fixing the
    // offset first writes it into the text.
    const QString stamp = midday.toOffsetFromUtc(midday.offsetFromUtc()).toString(Qt::ISODate);
    EXPECT_EQ(SiteLibraryDate::caption(design("owner", {}, stamp)), "Modifié le 2 mars 2026");
    EXPECT_EQ(SiteLibraryDate::caption(design("owner", {}, "2026-02-10 12:00:00")), "Modifié le 10 févr. 2026");
    EXPECT_EQ(SiteLibraryDate::caption(design("owner", {}, "le 2 mars")), "Révision 7");

    // A sync's moment, given in UTC, is told in this computer's time.
    const QDateTime morning(QDate(2026, 2, 10), QTime(9, 5));
    EXPECT_EQ(SiteLibraryDate::moment(morning.toUTC()), "10 févr. 2026 à 09:05");
}

TEST(SiteLibraryDate, SaysWhoSharesADesign)
{
    // Roles match by exact case: "Editor" gets the plain label. An empty or absent owner becomes
    // "avec vous", and markup in a name comes back unchanged.
    const std::vector<std::pair<SiteDesignSummary, QString>> cases = {
        {design("owner"), "Partagé"},
        {design(std::nullopt), "Partagé"},
        {design("Editor", "hugo"), "Partagé"},
        {design("editor", "hugo"), "Partagé par hugo"},
        {design("editor", ""), "Partagé avec vous"},
        {design("viewer", ""), "Partagé avec vous · consultation"},
        {design("viewer"), "Partagé avec vous · consultation"},
        {design("viewer", "<b>hugo</b>"), "Partagé par <b>hugo</b> · consultation"},
    };
    for (const auto &[summary, expected] : cases)
        EXPECT_EQ(SiteLibraryDate::sharing(summary), expected) << summary.role.value_or("none").toStdString();
}
