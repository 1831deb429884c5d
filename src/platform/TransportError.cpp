/*
 * Looks up a fixed French sentence for each kind of failure and hands it to `UserError` as the
 * message, while the kind stays available to callers.
 */
#include "platform/TransportError.h"

namespace {

QString messageFor(TransportError::Kind kind)
{
    using enum TransportError::Kind;
    static const QHash<TransportError::Kind, QString> messages = {
        {Unreachable, "Le serveur est injoignable. Vérifiez votre connexion."},
        {TimedOut, "Le serveur met trop de temps à répondre."},
        {Offline, "La connexion à Internet semble interrompue."},
        {Insecure, "La connexion sécurisée au serveur n’a pas pu être vérifiée."},
        {Malformed, "Réponse réseau invalide."},
    };
    // The table is const, so a kind without an entry would yield an empty message.
    return messages[kind];
}

}

TransportError::TransportError(Kind kind)
    : UserError(messageFor(kind))
    , m_kind(kind)
{
}
