#pragma once

#include <QUrl>

/// Where the sign-in service says that its endpoints are.
struct ChatGPTDiscovery
{
    static constexpr auto issuer = "https://auth.openai.com";

    QUrl authorizationEndpoint;
    QUrl tokenEndpoint;
    QUrl jwksURI;
    QUrl revocationEndpoint;

    [[nodiscard]] static QUrl documentURL();

    /// Throws a `UserError` unless the issuer is ours and every endpoint is on its host, over HTTPS.
    [[nodiscard]] static ChatGPTDiscovery decode(const QByteArray &document);
};
