/*
 * Holds one complete lesson plan as JSON text and decodes it into a scenario on request. The plan
 * is in French and reads like real classroom material, with accents, typographic apostrophes,
 * Markdown and formulas, so whatever displays or exports it meets the kind of text that a teacher
 * would write. Data goes one way: the constant is never changed, and `lesson` builds a separate
 * scenario from it at each call. No other state is kept, so calls can come in any order.
 */
#include "support/SampleScenarios.h"

namespace {

// A raw string, so backslashes reach the JSON decoder as written: \n is a JSON escape for a line
// break, and a LaTeX command needs a doubled backslash, as in \\times. The ids a0 to a9 run on
// across the four sessions and do not restart in each. The activities last 25, 75, 75 and 55
// minutes by session, 230 in all, against the 4 hours (240 minutes) announced in `meta`. Changing
// a duration changes these sums. An `aias` entry has a level when its status is "specified", and
// null in a1 and a8, where it is not.
constexpr auto lessonFile = R"json({
"meta": {
  "name": "L’empreinte carbone de notre assiette", "uiLanguage": "fr",
  "description": "Une séquence de **sciences et de mathématiques** dans laquelle la classe mesure l’empreinte carbone des repas de la cantine, puis propose au chef un menu plus sobre.",
  "command": "Programme du cycle 4 : relier les activités humaines au changement climatique et résoudre des problèmes de *proportionnalité*.",
  "personas": "- Comprendre d’où viennent les émissions liées à l’alimentation.\n- Calculer et comparer des ordres de grandeur.\n- Défendre une proposition à l’aide de données.",
  "teacherMaterials": "- Les menus de la cantine du mois\n- La table des facteurs d’émission\n- Une tablette par groupe",
  "learningDays": 0, "learningHours": 4, "learningMinutes": 0, "dayHours": 7,
  "modeDelivery": "hybrid", "schoolSystem": "france", "schoolLevel": "fr-4e", "sizeClass": "26 élèves",
  "designers": "Camille Roussel, Idriss Benali", "trainers": "Camille Roussel",
  "sliders": [
    {"id": "o0", "category": "comprendre", "categoryLabel": "Comprendre", "verb": "Expliquer",
     "text": "Expliquer pourquoi deux aliments n’ont pas la même empreinte carbone."},
    {"id": "o1", "category": "appliquer", "categoryLabel": "Appliquer", "verb": "Calculer",
     "text": "Calculer l’empreinte d’un repas à partir des masses et des facteurs d’émission."},
    {"id": "o2", "category": "evaluer", "categoryLabel": "Évaluer", "verb": "Argumenter",
     "text": "Argumenter en faveur d’un menu en s’appuyant sur des données chiffrées et sourcées."}]},
"allNotesExpanded": false, "intentionsCollapsed": false, "topPanelCollapsed": true,
"sessions": [
{"id": "m0", "title": "Se questionner", "notesExpanded": false,
 "objectives": "Faire émerger les représentations et formuler le problème.",
 "intentions": "Partir du quotidien des élèves, sans juger leurs habitudes.", "notes": "",
 "activities": [
  {"id": "a0", "type": "discuss", "duration": 10, "groupMode": "whole", "teachingMode": "guided",
   "syncMode": "sync", "locationMode": "onsite", "evaluationMode": "diagnostic",
   "description": "La classe ordonne cinq plateaux-repas, du plus sobre au plus émetteur.",
   "instructions": "Observez les cinq plateaux. **Lequel pèse le plus sur le climat ?** Votez, puis justifiez votre choix en une phrase.",
   "notes": "Photographier le classement : on y reviendra lors du bilan.", "tools": ["greencomp-2-3"],
   "aias": {"version": "2.1", "status": "specified", "level": 1}},
  {"id": "a1", "type": "read", "duration": 15, "groupMode": "individual", "teachingMode": "directed",
   "syncMode": "sync", "locationMode": "onsite", "evaluationMode": "none",
   "description": "Un court reportage suit un aliment *du champ à l’assiette*.",
   "instructions": "1. Regardez le reportage.\n2. Notez chaque étape qui émet des gaz à effet de serre.\n3. Entourez celle qui vous surprend le plus.",
   "notes": "", "tools": ["greencomp-2-1", "socle-d4"],
   "aias": {"version": "2.1", "status": "not_applicable", "level": null}}]},
{"id": "m1", "title": "Enquêter et calculer", "notesExpanded": false,
 "objectives": "Recueillir des données fiables et calculer l’empreinte d’un repas.",
 "intentions": "Donner du sens à la proportionnalité par une mesure réelle.",
 "notes": "Prévenir l’équipe de cuisine une semaine à l’avance.",
 "activities": [
  {"id": "a2", "type": "investigate", "duration": 30, "groupMode": "subgroups", "teachingMode": "supported",
   "syncMode": "sync", "locationMode": "location_based", "evaluationMode": "none",
   "description": "En cuisine, chaque groupe pèse les ingrédients d’un menu et relève leur provenance.",
   "instructions": "- Pesez une portion de chaque plat.\n- Relevez l’origine des produits.\n- Reportez vos mesures dans le tableau partagé.",
   "notes": "", "tools": ["crcn-1-2", "socle-d4"],
   "aias": {"version": "2.1", "status": "specified", "level": 1}},
  {"id": "a3", "type": "practice", "duration": 25, "groupMode": "individual", "teachingMode": "guided",
   "syncMode": "sync", "locationMode": "onsite", "evaluationMode": "formative",
   "description": "L’empreinte d’un aliment vaut $E = m \\times f$, où $f$ est son facteur d’émission.",
   "instructions": "Calculez l’empreinte de votre menu :\n\n$$E = \\sum_{i=1}^{n} m_i \\times f_i$$\n\nDonnez le résultat en kilogrammes, arrondi au dixième.",
   "notes": "Erreur fréquente : les masses laissées en grammes.", "tools": ["socle-d1-3", "crcn-1-3"],
   "aias": {"version": "2.1", "status": "specified", "level": 1}},
  {"id": "a4", "type": "investigate", "duration": 20, "groupMode": "individual", "teachingMode": "independent",
   "syncMode": "async", "locationMode": "online", "evaluationMode": "none",
   "description": "À la maison, les élèves confrontent la réponse d’une IA à deux sources publiques.",
   "instructions": "Demandez à une IA l’empreinte d’un kilo de tomates, puis **vérifiez** sa réponse dans deux sources. Citez-les.",
   "notes": "", "tools": ["crcn-1-1", "digcomp-1-2"],
   "aias": {"version": "2.1", "status": "specified", "level": 2}}]},
{"id": "m2", "title": "Concevoir un menu", "notesExpanded": false,
 "objectives": "Composer un menu équilibré qui émet un tiers de moins.",
 "intentions": "Laisser les groupes arbitrer entre le goût, le coût et le climat.", "notes": "",
 "activities": [
  {"id": "a5", "type": "collaborate", "duration": 35, "groupMode": "subgroups", "teachingMode": "supported",
   "syncMode": "sync", "locationMode": "onsite", "evaluationMode": "formative",
   "description": "Par quatre, les élèves composent un menu sous contraintes.",
   "instructions": "Répartissez-vous les rôles : **chef**, **comptable**, **diététicien** et **rapporteur**. Votre menu doit coûter moins de 3 € par personne.",
   "notes": "", "tools": ["greencomp-4-2", "per-collaboration"],
   "aias": {"version": "2.1", "status": "specified", "level": 2}},
  {"id": "a6", "type": "produce", "duration": 40, "groupMode": "subgroups", "teachingMode": "independent",
   "syncMode": "async", "locationMode": "hybrid", "evaluationMode": "summative",
   "description": "Chaque groupe réalise l’affiche qui présente son menu.",
   "instructions": "Votre affiche comporte :\n\n- le menu et son empreinte ;\n- un graphique qui le compare au menu actuel ;\n- vos sources.",
   "notes": "", "tools": ["crcn-3-2", "digcomp-3-3"],
   "aias": {"version": "2.1", "status": "specified", "level": 3}}]},
{"id": "m3", "title": "Convaincre et faire le bilan", "notesExpanded": false,
 "objectives": "Défendre un choix à l’oral et mesurer le chemin parcouru.",
 "intentions": "Un vrai destinataire, le chef de cuisine, donne son enjeu à l’oral.", "notes": "",
 "activities": [
  {"id": "a7", "type": "discuss", "duration": 30, "groupMode": "whole", "teachingMode": "guided",
   "syncMode": "sync", "locationMode": "onsite", "evaluationMode": "summative",
   "description": "Les groupes défendent leur menu devant le chef, qui en retient un.",
   "instructions": "Vous avez **trois minutes** pour convaincre. Appuyez chaque argument sur un chiffre.",
   "notes": "", "tools": ["socle-d1-1", "greencomp-2-2"],
   "aias": {"version": "2.1", "status": "specified", "level": 1}},
  {"id": "a8", "type": "read", "duration": 10, "groupMode": "whole", "teachingMode": "directed",
   "syncMode": "sync", "locationMode": "onsite", "evaluationMode": "none",
   "description": "Synthèse : retour sur le classement du début de la séquence.",
   "instructions": "Comparez le classement de départ à vos calculs, puis copiez la synthèse.",
   "notes": "", "tools": [],
   "aias": {"version": "2.1", "status": "undecided", "level": null}},
  {"id": "a9", "type": "practice", "duration": 15, "groupMode": "individual", "teachingMode": "independent",
   "syncMode": "async", "locationMode": "online", "evaluationMode": "formative",
   "description": "Un questionnaire autocorrigé réinvestit le calcul sur un petit-déjeuner.",
   "instructions": "Répondez aux huit questions, puis notez un geste que vous aimeriez essayer.",
   "notes": "", "tools": ["greencomp-4-3", "per-demarche-reflexive"],
   "aias": {"version": "2.1", "status": "specified", "level": 1}}]}]
})json";

}

// The activities differ on purpose-relevant fields, so an edit can remove the only example of a
// value. Only a2 is "location_based", only a6 is "hybrid" in its location, only a0 is
// "diagnostic", and only a8 has an empty list of tools. Three activities are asynchronous, a4, a6
// and a9, for 20 + 40 + 15 = 75 minutes, which leaves 155 synchronous ones. The caller owns the
// result and may change it without affecting what the next call returns.
Scenario SampleScenarios::lesson()
{
    // Decoded strictly, whereas the helper that reads saved files back in document tests asks for
    // lenient validation: this text is meant to satisfy the full format, so a key or value added
    // above must be one that strict validation accepts. The constant is a plain character pointer,
    // so its length is found from the terminating null and the text cannot contain a null
    // character. Decoding is repeated at each call, so a test that needs the same scenario several
    // times can keep the first result and copy it.
    return Scenario::decode(lessonFile, Validation::Strict);
}
