/*
 * Gives each kind of sign-in failure its fixed French text, which the constructor passes to
 * UserError as the message.
 */
#include "site/account/SiteAuthError.h"

#include <array>

namespace {

// Indexed by the value of Case, so the order must follow the enum: Denied is 1 and takes the
// second text. A kind added without a text makes at() throw std::out_of_range.
constexpr std::array texts = {
    "Le retour de connexion n’est pas valide. Recommencez depuis l’application.",
    "La connexion au compte a été annulée.",
    "Le site a renvoyé une réponse de connexion inattendue.",
    "Votre session du site a expiré ou a été révoquée. Reconnectez-vous ; vos copies locales sont conservées.",
    "La connexion au site est temporairement indisponible. Réessayez.",
    "La session du site n’a pas pu être enregistrée dans le Trousseau. Réessayez avant de synchroniser.",
    "Une opération de connexion est déjà en cours.",
    "L’identité du compte a changé pendant la connexion. Reconnectez-vous.",
    "Cette version de Trevalune n’est reliée à aucun site de compte : la connexion n’y est pas possible.",
};

}

SiteAuthError::SiteAuthError(Case kind)
    : UserError(text(kind))
    , m_kind(kind)
{
}

QString SiteAuthError::text(Case kind)
{
    return QString::fromUtf8(texts.at(kind));
}
