/*
 * Reads short Markdown documents and checks where each line ends up: in the parameters, a moment,
 * an activity or a free text. Most cases probe the border between structure and prose, since a
 * heading or a "- Name : value" line means different things depending on the section that is open
 * when it comes.
 */
#include "interchange/import/ScenarioTextReader.h"

#include "support/Testing.h"

using ScenarioTextReader::markdown;

namespace {

/// The activity that these lines describe, under its heading.
Activity activity(const QString &lines)
{
    return markdown("# T\n## M\n### Activité 1\n" + lines).activities().value(0);
}

QStringList titles(const Scenario &scenario)
{
    QStringList found;
    for (const Moment &moment : scenario.moments())
        found.append(moment["title"]);
    return found;
}

}

TEST(ScenarioTextReader, ReadsTheParameters)
{
    // Labels match without regard to case or accents. An unknown level is kept as written, a lone
    // dash means empty, and 30 hours a day leave the 6.5 of the line before in place. Within the
    // description, the activity heading and the unknown list item remain text; a known label or
    // heading ends it.
    const JSONObject meta = markdown(R"(avant le titre
#  Les volcans
## PARAMETRES
- Niveau : inconnu
- Système scolaire : FRANCE
- Mode du scénario : Distanciel
- Taille du groupe : 28
- Concepteur(s) : -
- Durée prévue : 2 h 30 min
- Durée conçue : 9 h
- 1 jour = 6,5 h
- Heures par jour : 30
## Description

Un.

### 1.1 Discuter
- Autre : chose

### Matériel enseignant
Cartes
- Objectifs : Comprendre
la suite
## Acquis d'apprentissage
- Analyser : une carte
)")
                                .meta();
    EXPECT_EQ(meta.without({"sliders"}), json(R"({"name": "Les volcans", "uiLanguage": "fr", "schoolLevel": "inconnu",
        "schoolSystem": "france", "modeDelivery": "online", "sizeClass": "28", "designers": "", "learningDays": 0,
        "learningHours": 2, "learningMinutes": 30, "dayHours": 6.5, "teacherMaterials": "Cartes",
        "description": "Un.\n\n### 1.1 Discuter\n- Autre : chose", "personas": "Comprendre\nla suite"})")
                                             .toObject());
    EXPECT_EQ(meta["sliders"].toArray().value(0)["verb"], "Analyser");
}

TEST(ScenarioTextReader, OpensAMomentAtEachOtherHeading)
{
    // A leading number is dropped only when a dot and a space follow it: "2. Découverte" loses it,
    // "3.5 milliards" does not, and "4. 3.5 ans" becomes "3.5 ans". "Description" is a moment here
    // because one is already open; "Séances" and "Objectifs" open none.
    EXPECT_EQ(titles(markdown("# T\n## 2. Découverte\n## Description\n## \n##\n## 3.5 milliards d’années\n"
                              "## 4. 3.5 ans\n## Séances\n## Objectifs")),
              (QStringList{"Découverte", "Description", "", "", "3.5 milliards d’années", "3.5 ans"}));
    EXPECT_EQ(titles(markdown("# T\n## Séances")), QStringList());
}

TEST(ScenarioTextReader, ReadsTheTextsOfAMoment)
{
    // One space after ">" belongs to the quote, so the second line keeps one of its two. The plain
    // line with the duration is dropped, whereas "- Durée : 5" is no field of a moment and stays
    // in the objectives.
    const Moment moment =
        markdown("# T\n## M\n> Objectifs : comprendre\n>  la suite\nDurée\u00A0: 20 min\n- Durée : 5\n"
                 "### Intentions pédagogiques\nVoir\n### 1.1 Discuter\nfaire\n"
                 "### Notes de l’enseignant\nPenser")
            .moments()
            .value(0);
    EXPECT_EQ(moment["objectives"], "comprendre\n la suite\n- Durée : 5");
    EXPECT_EQ(moment["intentions"], "Voir");
    EXPECT_EQ(moment["notes"], "Penser");
    EXPECT_EQ(moment.activities().value(0)["description"], "faire");
}

TEST(ScenarioTextReader, ReadsActivityHeadings)
{
    // The first duration comes from the heading; without one, the activity keeps its default of 10
    // minutes.
    const QList<Activity> activities =
        markdown("# T\n## M\n### Activité 3 — 25 min\n### activite 4\n### 1.1 Lire / Regarder / Écouter\n### 1.2")
            .activities();
    ASSERT_EQ(activities.size(), 4);
    EXPECT_EQ(activities[0].duration(), 25);
    EXPECT_EQ(activities[1].duration(), 10);
    EXPECT_EQ(activities[2]["type"], "read");
    EXPECT_EQ(activities[3]["type"], "undefined");
}

TEST(ScenarioTextReader, ReadsTheLinesOfAnActivity)
{
    const QString choices = "Discuter · Sous-groupes · Guidé · En ligne · Formative · AIAS : 3";
    const QString code = "```\n## x\n~~~\n- Durée : 20\n```";
    // The line of choices is recognised in first place, blank lines aside; after a text, or with
    // unknown words, dots are prose. A fence closes only with its own kind of mark, so "~~~" and
    // the lines around it stay text. Under a bold title, items such as "- Notes" are text too,
    // until the next bold title.
    const std::pair<QString, const char *> cases[] = {
        {"\n" + choices + "\n\nTexte\n\nSuite\n\n",
         R"({"type": "discuss", "groupMode": "subgroups", "teachingMode": "guided", "locationMode": "online",
             "evaluationMode": "formative", "aias": {"version": "2.1", "status": "specified", "level": 3},
             "description": "Texte\n\nSuite"})"},
        {"Texte\nA · B · C · D · E", R"({"description": "Texte\nA · B · C · D · E"})"},
        {"A · B", R"({"description": "A · B"})"},
        {"- Durée : 20\n- RYTHME: asynchrone\n- Compétences : Tableur\n- Instructions : Lisez\nbien\n- Notes : Voir",
         R"({"duration": 20, "syncMode": "async", "tools": ["Tableur"], "instructions": "Lisez\nbien", "notes": "Voir"})"},
        {code + "\n- Durée : 30", R"({"description": "```\n## x\n~~~\n- Durée : 20\n```", "duration": 30})"},
        {"**Consignes pour les élèves**\n- Groupe : 4 élèves\n- Notes : au stylo\n**Notes**\n- Durée : libre",
         R"({"instructions": "- Groupe : 4 élèves\n- Notes : au stylo", "notes": "- Durée : libre"})"},
    };
    for (const auto &[lines, changes] : cases) {
        // Starting from a blank activity, the comparison also catches a field that changed without
        // being listed.
        JSONObject expected = Activity::blank().fields.without({"id"});
        for (const auto &[key, value] : json(changes).toObject())
            expected.set(key, value);
        EXPECT_EQ(activity(lines).fields.without({"id"}), expected);
    }
}

TEST(ScenarioTextReader, TakesPlainTextForInstructionsInAHandout)
{
    // The heading that reveals a handout comes after the text it affects, so the result must not
    // depend on having met it first.
    EXPECT_EQ(activity("Lisez.\n## Consignes pour les élèves")["instructions"], "Lisez.");
}

TEST(ScenarioTextReader, RefusesWhatIsNoScenario)
{
    // An indented "#" is no title, and a description without a moment is not enough. The last case
    // has an en dash where exports write an em dash, and is still read as a duration.
    const std::pair<QString, QString> cases[] = {
        {"## M\n #  T", "Le fichier ne contient pas de titre de scénario reconnu."},
        {"# T\n## Description\nx",
         "Aucune structure de scénario reconnue. Importez un fichier Markdown exporté par Trevalune."},
        {"# T\n## M\n### Activité 3 – abc",
         "Durée d’activité invalide : « abc ». Indiquez un nombre positif de minutes."},
    };
    for (const auto &[text, message] : cases)
        EXPECT_EQ(errorOf([&] { return markdown(text); }), message);
}
