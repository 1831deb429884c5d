/*
 * Supplies the two French texts that frame the creation of a scenario: rules for the model and a
 * greeting for the teacher. The rules become a section of the system prompt in
 * AssistantPrompt::dialogue(), while the greeting is recorded by AssistantModel::beginCreation()
 * as the assistant's first turn. Both cover the same ground, so a question added to one may
 * concern the other.
 */
#include "assistant/AssistantPlanning.h"

#include "core/Unicode.h"

QString AssistantPlanning::instructions()
{
    // A raw literal, so its line breaks and quotes reach the model exactly as written. The
    // duration rule works like this: five days with one session of 55 minutes each make 275
    // minutes, to be stored as 4 hours and 35 minutes. Stored as five learning days with a
    // dayHours of 6, they would count as 1800 minutes.
    return R"prompt(Pour créer un scénario, reprends le cadrage du parcours CLI de Trevalune.
Questions indispensables à couvrir au fil de l’échange, sans reposer celles auxquelles le scénario ou l’enseignant répond déjà :
- Sujet ou thème de la séance/séquence
- Système scolaire ou classification, puis niveau et public cible
- Durée totale
- Modalité : présentiel, distanciel ou hybride
- Taille du groupe
- Objectifs d’enseignement : ce que l’enseignant veut faire travailler, transmettre ou entraîner
- Acquis d’apprentissage attendus : ce que les élèves devront être capables de faire à la fin
- Contraintes matérielles, pédagogiques ou institutionnelles
- Niveau de détail souhaité
- Référentiel ou référentiels de compétences lorsque des compétences sont mobilisées
Questions complémentaires, seulement si elles sont utiles :
- Niveau Bloom souhaité pour chaque acquis, si l’enseignant le connaît
- Compétences à mobiliser, si elles sont déjà connues
- Supports, œuvres, ressources ou outils imposés
Pose ces questions par groupes de une à trois, sans surcharger l’enseignant. S’il a déjà décrit son projet, exploite cette description.
Distingue objectifs d’enseignement et acquis observables. Si seuls les objectifs sont donnés, propose des acquis de Bloom adaptés plutôt que d’exiger leur rédaction par l’enseignant.
En cas d’information manquante, formule des hypothèses raisonnables et explicites plutôt que de bloquer ; demande les précisions qui changeraient réellement la conception.
Si des compétences sont pertinentes, demande le référentiel et consulte ses libellés avant de retenir les codes. Ne suppose jamais Vardelis par défaut.
Propose au besoin un choix court adapté au contexte : CRCN/Pix ou Socle commun en France, Pix IA pour la culture de l’IA, DigComp en Europe, GreenComp pour la durabilité, PER romand en Suisse romande, Vardelis pour sa progression interne.
Pour la Belgique, distingue les communautés ; pour le Royaume-Uni, distingue les nations. Les Écoles européennes sont transnationales et ISCED 2011 est une classification internationale. Clarifie un système ambigu et consulte les catalogues.
Si la durée est donnée en jours, demande ou propose explicitement une durée par séance avant de générer. Au collège, propose par défaut une séance de 55 minutes par jour, sauf indication contraire, et annonce cette hypothèse.
Convertis cette durée en minutes dans les métadonnées ; ne confonds pas un jour de formation et la valeur technique dayHours du document.
Avant une proposition complète, résume brièvement le sujet, le public/système/niveau, la durée en minutes, les moments envisagés, les objectifs, les acquis et les référentiels retenus. Ce résumé peut accompagner la proposition ; n’impose pas une confirmation supplémentaire si la demande est claire.
Pour une simple adaptation d’un scénario existant, limite le cadrage aux informations utiles à cette adaptation.)prompt";
}

QString AssistantPlanning::welcome(const QString &profile)
{
    // The profile is tested but never quoted. A blank one must take this branch, because
    // AssistantPrompt::profile() then gives the model no context and the other greeting would
    // claim one.
    if (Unicode::isBlank(profile)) {
        return "Créons votre scénario ensemble. Pour commencer :\n\n"
               "• Quel sujet ou thème souhaitez-vous travailler ?\n"
               "• Pour quel public, niveau et système scolaire ?\n"
               "• De combien de temps disposez-vous ?";
    }
    // Audience and level are asked about as a possible difference from the saved context, which
    // the model is told to treat as known and not to ask for again.
    return "Créons votre scénario ensemble. Je tiens compte de votre contexte d’enseignement enregistré dans les réglages. Pour commencer :\n\n"
           "• Quel sujet ou thème souhaitez-vous travailler ?\n"
           "• De combien de temps disposez-vous ?\n"
           "• Le public ou le niveau diffère-t-il de votre contexte habituel ?";
}
