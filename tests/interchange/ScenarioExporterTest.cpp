/*
 * Exports scenarios in several formats and compares the outcome with texts, rows or messages
 * written out in full. Two sources feed the tests: the sample lesson, filled with markers to show
 * what reaches a handout, and a tiny scenario with odd values, whose output is short enough to
 * spell out.
 */
#include "Samples.h"

using enum ScenarioFormat;

namespace {

/// Longer than any checksum that a file carries, so that none holds it by chance.
constexpr double secretNumber = 98'765'432'109;

/// The value with a marker in every text and number but those under the given keys, and in a new key of every
/// object.
JSONValue marked(const JSONValue &value, const QStringList &spared)
{
    // Both containers are built whatever the value is, and the last line picks the one of the
    // value's own kind. Sparing "id", {"id": "a", "level": 4} becomes {"SECRET": "SECRET", "id":
    // "a", "level": 98765432109}; true and null come back as they are.
    JSONArray elements;
    for (const JSONValue &element : value.toArray())
        elements.append(marked(element, spared));
    JSONObject members{{"SECRET", "SECRET"}};
    for (const auto &[key, member] : value.toObject())
        members.set(key, spared.contains(key) ? member : marked(member, spared));
    if (value.isNumber())
        return secretNumber;
    return value.isArray() ? elements : value.isObject() ? members : value.isString() ? JSONValue("SECRET") : value;
}

Scenario small()
{
    return {json(R"({"meta": {"name": "N", "command": "C", "personas": "", "sizeClass": 28, "learningDays": 2,
                              "sliders": [{"verb": "V", "text": "T"}, 1]},
        "sessions": [
            {"id": "m", "title": "M", "intentions": "I", "notes": "NM", "activities": [
                {"type": "read", "groupMode": "x", "duration": 1200.5, "instructions": "a \"b\"\nc", "notes": "NA",
                 "tools": ["t", 1], "aias": {"status": "specified", "level": 4}}]},
            {"title": "Vide", "activities": []}]})")
                .toObject()};
}

}

TEST(ScenarioExporter, LetsNothingOfTheTeachersReachTheStudents)
{
    Scenario lesson = SampleScenarios::lesson();
    lesson.setMetaValue("boardLayout", "columns");
    // Names, titles, durations and instructions belong in a handout, so a marker there would be
    // found without any leak.
    const Scenario scenario{
        marked(lesson.fields, {"name", "id", "title", "type", "duration", "instructions"}).toObject()};
    // Format 'f' with no decimals gives 98765432109; the default would give 9.87654e+10, and the
    // check of the handout would pass for nothing.
    const QByteArray secretDigits = QByteArray::number(secretNumber, 'f', 0);
    EXPECT_TRUE(exported(scenario, Json).contains(secretDigits));
    for (const auto &[format, extension, label] : ScenarioFormats::all) {
        // The teacher's file must hold the marker, or its absence from the handout would prove
        // nothing.
        EXPECT_TRUE(unpacked(exported(scenario, format), format).contains("SECRET")) << label;
        const QByteArray handout = unpacked(exported(scenario, format, Audience::Students), format);
        EXPECT_FALSE(handout.contains("SECRET")) << label;
        EXPECT_FALSE(handout.contains(secretDigits)) << label;
        EXPECT_TRUE(handout.contains("Regardez le reportage.")) << label;
    }
}

TEST(ScenarioExporter, KeepsTheChosenMomentsInTheirOrder)
{
    const Scenario lesson = SampleScenarios::lesson();
    Scenario expected = lesson;
    expected.setMoments({lesson.moments()[0], lesson.moments()[2]});
    // The order of the scenario wins over that of the request, and an unknown id is passed over.
    EXPECT_EQ(ScenarioExporter::scoped(lesson, Audience::Teacher, {"m2", "m0", "other"}), expected);
    EXPECT_EQ(ScenarioExporter::scoped(small(), Audience::Students, {""}).moments().value(0)["title"], "Vide");
    EXPECT_EQ(ScenarioExporter::scoped({}, Audience::Students, {}).name(), "");
}

TEST(ScenarioExporter, WritesMarkdown)
{
    // The outcome that is the number 1 leaves an empty bullet, the empty personas leave no
    // section, and modes without a value still keep their place between the dots. The unknown
    // grouping "x" is written as it stands.
    EXPECT_EQ(exported(small(), Markdown),
              "# N\n\n## Commande institutionnelle\n\nC\n\n## Acquis d’apprentissage\n\n- T\n- \n\n"
              "## M\n\nDurée\u00A0: 1200,5 min\n\n### Intentions pédagogiques\n\nI\n\n### Activité 1 — 1200,5 min\n\n"
              "Lire / Regarder / Écouter · x ·  ·  ·  · AIAS\u00A0: 4\n\n\n\n"
              "**Consignes pour les élèves**\n\na \"b\"\nc\n\n**Notes**\n\nNA\n\n### Notes de l’enseignant\n\nNM\n\n"
              "## Vide\n\nDurée\u00A0: 0 min\n");
    EXPECT_EQ(exported(small(), Markdown, Audience::Students),
              "# N\n\n## M\n\nDurée\u00A0: 1200,5 min\n\n### Activité 1 — 1200,5 min\n\n"
              "**Consignes pour les élèves**\n\na \"b\"\nc\n\n## Vide\n\nDurée\u00A0: 0 min\n");
}

TEST(ScenarioExporter, WritesARowForEachActivityAndEachEmptyMoment)
{
    const TableRows rows = ScenarioExporter::rows(small(), Audience::Teacher);
    // The same on both rows. Two learning days give 840 minutes at seven hours a day (2 × 7 × 60),
    // and "T | " joins the text of the first outcome with the empty one of the second.
    const QString parameters = "N,,,,28.0,,,840.0 min,1200.5 min,,,C,,,T | ";
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].join(','), "1,M,,I,NM,1,read,1200.5,x,,,,,4,,a \"b\"\nc,NA,t | ," + parameters);
    EXPECT_EQ(rows[2].join(','), "2,Vide,,,,,,,,,,,,,,,,," + parameters);

    EXPECT_EQ(
        exported(small(), Csv, Audience::Students),
        "\uFEFF\"Titre du scénario\",\"N° de séance\",\"Titre de la séance\",\"N° d’activité\","
        "\"Consignes pour les élèves\"\r\n\"N\",\"1\",\"M\",\"1\",\"a \"\"b\"\"\nc\"\r\n\"N\",\"2\",\"Vide\",\"\",\"\"");
    // AG is column 33: 18 cells for the moment and its activity, then 15 parameters. The attribute
    // keeps the space that ends "T | ".
    EXPECT_TRUE(unpacked(exported(small(), Excel), Excel)
                    .contains(R"(<c r="AG3" t="inlineStr"><is><t xml:space="preserve">T | </t></is></c></row>)"));
}

TEST(ScenarioExporter, RefusesANumberThatJsonCannotHold)
{
    Scenario scenario = small();
    scenario.setMetaValue("x", qInf());
    for (const ScenarioFormat format : {Json, Html, Word})
        EXPECT_NE(errorOf([&] { return exported(scenario, format); }), "");
}

TEST(ScenarioExporter, WritesJsonThatCanBeImportedAgainWhateverItsSize)
{
    // Many short values, so that indenting more than doubles the size.
    Scenario scenario = small();
    scenario.fields.set("values", JSONArray(1000, 1));
    scenario.fields.set("padding", QString(Scenario::maximumBytes - 200'000, 'x'));
    const QByteArray bytes = exported(scenario, Json);
    EXPECT_LE(bytes.size(), Scenario::maximumBytes);
    EXPECT_EQ(ScenarioImporter::decode(bytes, "x.json").fields["padding"], scenario.fields["padding"]);

    scenario.fields.set("padding", QString(Scenario::maximumBytes, 'x'));
    EXPECT_EQ(errorOf([&] { return exported(scenario, Json); }), "Le document dépasse 20 Mo.");
}
