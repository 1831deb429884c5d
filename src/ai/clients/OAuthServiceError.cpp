/*
 * Turns the status and code of a refusal into a message, and tells whether the code calls for a
 * new sign-in.
 */
#include "ai/clients/OAuthServiceError.h"

namespace {

bool requiresSignIn(const QString &code)
{
    static const QStringList codes = {"invalid_grant",
                                      "invalid_refresh_token",
                                      "token_expired",
                                      "refresh_token_expired",
                                      "refresh_token_invalidated",
                                      "refresh_token_reused",
                                      "subscription_sharing_invalid_user"};
    return codes.contains(code);
}

QString description(int status, const QString &code)
{
    static const QStringList usageCodes = {"subscription_sharing_usage_limit_exceeded",
                                           "subscription_sharing_usage_unavailable"};
    // The order matters: codes are weighed before the general statuses. A refusal inside a stream
    // has status 200, yet with "token_expired" it asks for a new sign-in instead of reporting an
    // interruption.
    if (requiresSignIn(code) || status == 401)
        return "Votre connexion ChatGPT a expiré. Connectez-vous à nouveau.";
    if (status == 429 || usageCodes.contains(code))
        return "La limite d’utilisation ChatGPT est atteinte. Consultez « Gérer l’utilisation ».";
    if (status == 200)
        return "ChatGPT a interrompu la proposition. Réessayez ou vérifiez l’accès à votre abonnement.";
    if (status == 403)
        return "ChatGPT n’autorise pas cette demande. Vérifiez l’accès à votre abonnement dans « Gérer l’utilisation ».";
    return "ChatGPT n’a pas pu traiter la demande (HTTP " + QString::number(status)
           + "). Réessayez ou reconnectez votre compte.";
}

}

// The base class reads the code before it is moved into the member, since bases are initialized
// first.
OAuthServiceError::OAuthServiceError(int status, std::optional<QString> code)
    : UserError(description(status, code.value_or("")))
    , m_status(status)
    , m_code(std::move(code))
{
}

bool OAuthServiceError::hasSignInRequiredCode() const
{
    // Only the code counts. A 401 without a listed code shows the expired message but gives false
    // here.
    return m_code && requiresSignIn(*m_code);
}
