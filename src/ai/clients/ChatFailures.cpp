/*
 * Puts the failures of an exchange with a chat server into words for the teacher. `check` deals
 * with a server that answered with a status other than success, and `transportError` with an
 * exchange that broke down before that. Both lead to a `ScenarioError`; the first throws it, the
 * second returns it for the caller to throw.
 */
#include "ai/clients/ChatFailures.h"

namespace {

QString adviceFor(int status)
{
    if (status == 401 || status == 403)
        return "Vérifiez votre clé API et les autorisations du modèle.";
    if (status == 404)
        return "Vérifiez l’adresse ou le modèle. Si la liste est indisponible, saisissez le modèle dans les options avancées.";
    if (status == 429)
        return "Quota ou limite de requêtes atteint. Réessayez plus tard.";
    // A redirect that arrives here counts as a failure: the teacher is asked to enter the final
    // address.
    if (status >= 300 && status <= 399)
        return "Redirection refusée. Indiquez directement l’adresse finale.";
    return "Le serveur IA n’a pas pu traiter la demande.";
}

QString messageFor(const TransportError &error, const AIConfiguration &configuration)
{
    const bool isHere = configuration.isOnThisMac();
    switch (error.kind()) {
    case TransportError::Kind::Unreachable:
        return "Impossible de joindre le service. "
               + (isHere ? "Ouvrez " + configuration.kind().label() + " et démarrez son serveur, puis réessayez."
                         : "Vérifiez votre connexion et l’adresse du service.");
    case TransportError::Kind::TimedOut:
        if (isHere)
            return "Le modèle local met trop de temps à répondre. Raccourcissez la demande ou choisissez un modèle plus léger.";
        return "Le service met trop de temps à répondre. Réessayez dans un instant.";
    case TransportError::Kind::Offline:
        return "Votre Mac n’est pas connecté à Internet.";
    // The remaining kinds keep the message that the error already carries.
    default:
        return error.message();
    }
}

}

void ChatFailures::check(const HTTPResponse &response)
{
    // The status is put before the advice, since several statuses share the same wording: 500 and
    // 400 both get the general one.
    if (!response.isSuccess())
        throw ScenarioError::invalid("HTTP " + QString::number(response.status) + ". " + adviceFor(response.status));
}

ScenarioError ChatFailures::transportError(const TransportError &error, const AIConfiguration &configuration)
{
    return ScenarioError::invalid(messageFor(error, configuration));
}
