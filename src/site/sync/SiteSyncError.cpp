/*
 * Gives each sync failure the sentence that the user reads. The public constructor looks it up by
 * case, whereas `rejected` carries the words of the site; both go through the private constructor,
 * which passes the text to `UserError` and keeps the case.
 */
#include "site/sync/SiteSyncError.h"

#include <QHash>

namespace {

// The table is built on first use and then shared. A case without an entry gives an empty text, so
// a new case needs its sentence here; `Rejected` has none on purpose.
QString textOf(SiteSyncError::Case value)
{
    using enum SiteSyncError::Case;
    static const QHash<SiteSyncError::Case, QString> texts = {
        {Unavailable, "La connexion au site est temporairement indisponible. Réessayez."},
        {Unauthorized, "Votre session a expiré. Reconnectez votre compte avant de synchroniser."},
        {Forbidden, "Votre compte n’autorise pas cette opération. Vos changements restent sur ce Mac."},
        {Conflict, "Le scénario a aussi été modifié sur le site. Vos changements sont conservés."},
        {Missing, "Ce scénario n’est plus disponible sur le site. Votre copie locale est conservée."},
        {InvalidResponse, "Le site a renvoyé une réponse inattendue. Votre copie locale est conservée."},
        {WrongAccount, "Ce document est associé à un autre compte. Ouvrez ce compte pour le synchroniser."},
        {Busy, "Une synchronisation est déjà en cours."},
        {LocalChanged, "Une autre fenêtre a modifié la copie locale. Enregistrez votre document avant de poursuivre."},
        {ChangedBeforeDeletion,
         "Ce scénario a été modifié sur le site depuis la dernière synchronisation. Il n’a pas été supprimé : "
         "synchronisez-le pour voir ces changements, puis supprimez-le si vous le souhaitez."},
        {DeletionUnavailable,
         "Le site ne permet pas encore de supprimer un scénario depuis l’app. Rien n’a été supprimé."},
        {CollaborationUnavailable,
         "Le partage n’est pas encore disponible sur le site. Réessayez après sa mise à jour."},
    };
    return texts.value(value);
}

}

SiteSyncError::SiteSyncError(Case value)
    : SiteSyncError(value, textOf(value))
{
    // Where assertions are compiled out, a `Rejected` made this way would have an empty message.
    Q_ASSERT(value != Rejected);
}

SiteSyncError::SiteSyncError(Case value, const QString &message)
    : UserError(message)
    , m_case(value)
{
}

// The message is used as it is; `refusal` in the API trims it and makes sure that it is not empty.
SiteSyncError SiteSyncError::rejected(const QString &message)
{
    return SiteSyncError(Rejected, message);
}
