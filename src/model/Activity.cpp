/*
 * Builds activities with their defaults, and translates the AI scale between one selection text
 * and a stored object of version, status and level. The setter writes the status and level
 * together and the getter reads them back as one text, so both must agree on the same status
 * words.
 */
#include "model/Activity.h"

#include "core/Uuid.h"
#include "model/Pedagogy.h"

#include <QRegularExpression>

namespace {

std::optional<qint64> wholeNumber(const QString &text)
{
    // The pattern refuses the surrounding spaces that toLongLong ignores, so " 3" is no number
    // here. Digits beyond 64 bits match it but fail on `fits`.
    static const QRegularExpression digits(QRegularExpression::anchoredPattern("[+-]?[0-9]+"));
    bool fits = false;
    const qint64 number = text.toLongLong(&fits);
    return fits && digits.match(text).hasMatch() ? std::optional(number) : std::nullopt;
}

}

Activity Activity::blank()
{
    Activity activity{{{{"id", Uuid::fresh()},
                        {"duration", defaultDuration},
                        {"description", ""},
                        {"instructions", ""},
                        {"notes", ""},
                        {"tools", JSONArray()}}}};
    // Each choice field starts on its first choice, so its list must not be empty.
    for (const ChoiceField &field : Pedagogy::fields())
        activity.fields.set(field.key, field.choices.first().id);
    activity.setAiasSelection("undecided");
    return activity;
}

double Activity::duration() const
{
    const JSONValue *minutes = fields.find(QStringLiteral("duration"));
    return minutes ? minutes->toNumber() : defaultDuration;
}

void Activity::setDuration(double minutes)
{
    fields.set("duration", minutes);
}

QString Activity::aiasSelection() const
{
    const JSONValue aias = fields["aias"];
    const QString status = aias["status"].toString();
    // A specified status whose level is none of 1 to 5 falls through and reads as "undecided".
    if (status == "specified") {
        for (const int level : {1, 2, 3, 4, 5}) {
            if (aias["level"] == level)
                return QString::number(level);
        }
    }
    return status == "not_applicable" ? status : "undecided";
}

void Activity::setAiasSelection(const QString &selection)
{
    // Starting from the stored object keeps its other keys and a version already there.
    JSONObject aias = fields["aias"].toObject();
    if (!aias.contains("version"))
        aias.set("version", "2.1");
    const std::optional<qint64> level = wholeNumber(selection);
    // "4" gives the status "specified" with level 4; "undecided" becomes the status itself, with a
    // null level that clears the former one.
    aias.set("status", level ? "specified" : selection);
    aias.set("level", level ? JSONValue(double(*level)) : JSONValue());
    fields.set("aias", aias);
}
