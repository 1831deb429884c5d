#pragma once

#include "platform/OAuth.h"

#include <QDateTime>

/// One sign-in through the browser: what is asked, and the check of what comes back.
struct ChatGPTSignInAttempt
{
    static constexpr std::chrono::seconds lifetime{600};

    enum class Consent { AsNeeded, AskAgain };

    struct Grant
    {
        QString code;
        QString clientID;
    };

    QString state = OAuth::randomValue();
    QString nonce = OAuth::randomValue();
    QString verifier = OAuth::randomValue();
    QUrl redirectURI;
    QString hostID;
    std::optional<QString> clientID; ///< None asks the service to register a new client.
    QDateTime expiresAt;

    [[nodiscard]] QUrl authorizationURL(QUrl endpoint, const std::optional<QString> &idTokenHint,
                                        Consent consent) const;

    /// Throws a `UserError` unless the redirect answers this very attempt, in time, with a code.
    [[nodiscard]] Grant callback(const QUrl &url, const QDateTime &now) const;
};
