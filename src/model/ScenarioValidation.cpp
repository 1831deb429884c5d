/*
 * Turns JSON into a `Scenario` and bounds the size of what is read or written. `decode` checks the
 * byte count before it parses, then a `Validator` walks from the root through the moments to the
 * activities and rebuilds the document from the records it has checked. The first failed check
 * throws a `ScenarioError`, so no partial scenario comes back. Lenient validation replaces missing
 * and repeated ids, while strict validation refuses them and also checks the pedagogical fields.
 */
#include "core/Files.h"
#include "core/JSON.h"
#include "core/Unicode.h"
#include "core/Uuid.h"
#include "model/Pedagogy.h"
#include "model/Scenario.h"
#include "model/ScenarioError.h"

#include <QSet>

namespace {

constexpr auto tooLarge = "Le document dépasse 20 Mo.";

void require(bool condition, const char *message)
{
    if (!condition)
        throw ScenarioError::invalid(message);
}

/// What only a proposal of the assistant has to get right.
void checkStrictly(const Activity &activity)
{
    for (const ChoiceField &field : Pedagogy::fields()) {
        // Thrown directly because `require` takes a fixed text, which could not name the field.
        if (!Pedagogy::contains(activity[field.key], field.choices))
            throw ScenarioError::invalid("Valeur pédagogique invalide pour " + field.key + ".");
    }
    const JSONObject &fields = activity.fields;
    require(fields["description"].isString() && fields["instructions"].isString() && fields["tools"].isArray(),
            "Description, consignes ou compétences manquantes.");
    // Whatever is malformed reads as "undecided".
    require(activity.aiasSelection() != "undecided" || fields["aias"]["status"] == "undecided",
            "Niveau AIAS invalide.");
}

/// One walk through a document, which remembers the ids that it has seen.
class Validator
{
public:
    explicit Validator(Validation validation)
        : m_strict(validation == Validation::Strict)
    {
    }

    Scenario scenario(const JSONValue &root)
    {
        require(root["meta"].isObject() && root["sessions"].isArray(),
                "Un scénario doit contenir un objet meta et une liste sessions.");
        QList<Moment> moments;
        for (const JSONValue &element : root["sessions"].toArray())
            moments.append(moment(element));
        // The root's other fields are carried over. The moments must be set again, as their ids
        // may have been replaced during the walk.
        Scenario scenario{root.toObject()};
        scenario.setMoments(moments);
        // Counting activities is enough to prove that there is a moment too, since activities are
        // only found inside moments.
        require(!m_strict || (!Unicode::isBlank(scenario.name()) && scenario.activityCount() > 0),
                "La proposition doit avoir un titre, un moment et une activité.");
        return scenario;
    }

private:
    Moment moment(const JSONValue &value)
    {
        const JSONValue elements = value["activities"];
        require(elements.isArray(), "Chaque moment doit contenir une liste activities.");
        Moment moment{identified(value.toObject())};
        QList<Activity> activities;
        for (const JSONValue &element : elements.toArray())
            activities.append(activity(element));
        moment.setActivities(activities);
        return moment;
    }

    Activity activity(const JSONValue &value)
    {
        require(value.isObject(), "Activité invalide.");
        Activity activity{identified(value.toObject())};
        const double minutes = value[QStringLiteral("duration")].toNumber();
        // The maximum itself is accepted, and so is a fraction such as 0.5.
        require(minutes > 0 && minutes <= Activity::maximumDuration,
                "La durée d’une activité doit être comprise entre 0 et 100 000 minutes (0 exclu).");
        if (m_strict)
            checkStrictly(activity);
        return activity;
    }

    // Moments and activities share one set of seen ids, so an activity may not repeat the id of a
    // moment either. The first holder in document order keeps the id: when a moment "a" holds an
    // activity "a", the moment is registered first and the activity gets a fresh id.
    JSONRecord identified(const JSONObject &fields)
    {
        JSONRecord record{fields};
        // The normalized form serves only for comparison, so two spellings that normalize alike
        // count as duplicates. An accepted id stays in the record as it was written.
        QString id = Unicode::normalized(record.id());
        if (id.isEmpty() || m_seen.contains(id)) {
            require(!m_strict, "Chaque moment et activité doit avoir un identifiant unique.");
            id = Uuid::fresh();
            record.fields.set("id", id);
        }
        m_seen.insert(id);
        return record;
    }

    bool m_strict;
    QSet<QString> m_seen;
};

}

Scenario Scenario::decode(QByteArrayView bytes, Validation validation)
{
    checkSize(bytes.size());
    return Validator(validation).scenario(JSON::parse(bytes));
}

Scenario Scenario::fromJSON(const JSONValue &value)
{
    // A value that is already parsed has no byte count of its own, so its compact form is
    // measured.
    checkSize(JSON::compact(value).size());
    return Validator(Validation::Lenient).scenario(value);
}

QByteArray Scenario::readFile(const QString &path)
{
    const std::optional<QByteArray> bytes = Files::readAtMost(path, maximumBytes);
    require(bytes.has_value(), tooLarge);
    return *bytes;
}

void Scenario::checkSize(qsizetype bytes)
{
    require(bytes <= maximumBytes, tooLarge);
}

QByteArray Scenario::encode(const JSONObject &fields)
{
    QByteArray bytes = JSON::pretty(fields);
    // White space alone may push a document over the limit, so the compact form is tried before
    // the document is refused.
    if (bytes.size() > maximumBytes)
        bytes = JSON::compact(fields);
    checkSize(bytes.size());
    return bytes;
}
