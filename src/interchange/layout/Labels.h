#pragma once

#include <array>

/// The headings and labels that the Markdown, HTML and Word writers print, and that the readers look for.
namespace Labels {

/// A key of the scenario, of a moment or of an activity, and the words that announce its value.
struct Field
{
    const char *key;
    const char *label;
};

// The scenario

inline constexpr Field command{"command", "Commande institutionnelle"};
inline constexpr Field outcomes{"sliders", "Acquis d’apprentissage"};
inline constexpr std::array sections{Field{"description", "Description"}, command,
                                     Field{"teacherMaterials", "Matériel enseignant"}, Field{"personas", "Objectifs"}};
inline constexpr std::array textFacts{Field{"sizeClass", "Taille du groupe"}, Field{"designers", "Concepteur(s)"},
                                      Field{"trainers", "Enseignant(s)"}};

inline constexpr auto mode = "Mode";
inline constexpr auto schoolSystem = "Système scolaire";
inline constexpr auto schoolLevel = "Niveau";
inline constexpr auto plannedTime = "Durée prévue";
inline constexpr auto designedTime = "Durée conçue";
inline constexpr auto dayHours = "Heures par jour";

/// Headings that only divide a document written by hand.
inline constexpr auto parameters = "Paramètres";
inline constexpr auto moments = "Séances";

// A moment

inline constexpr Field objectives{"objectives", "Objectifs"};
inline constexpr Field intentions{"intentions", "Intentions pédagogiques"};
inline constexpr Field momentNotes{"notes", "Notes de l’enseignant"};

/// How the same three texts are labelled in a quotation: "> Objectifs : …".
inline constexpr std::array quotedMomentTexts{objectives, Field{intentions.key, "Choix pédagogiques"},
                                              Field{momentNotes.key, "Notes"}};

// An activity

inline constexpr Field description{"description", "Description"};
inline constexpr Field instructions{"instructions", "Consignes pour les élèves"};
inline constexpr Field shortInstructions{"instructions", "Consignes"};
inline constexpr Field notes{"notes", "Notes"};
inline constexpr std::array choices{Field{"groupMode", "Groupe"}, Field{"teachingMode", "Enseignement"},
                                    Field{"syncMode", "Rythme"}, Field{"locationMode", "Modalité"},
                                    Field{"evaluationMode", "Évaluation"}};

inline constexpr auto duration = "Durée";
inline constexpr auto aias = "AIAS";
inline constexpr auto competencies = "Compétences";

/// The line under an activity's Markdown heading: these choices, then the AIAS level.
inline constexpr std::array choiceLineKeys{"type", "groupMode", "teachingMode", "locationMode", "evaluationMode"};
inline constexpr auto separator = " · ";

}
