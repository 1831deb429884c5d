#pragma once

#include "platform/Browser.h"
#include "support/LoopbackServer.h"
#include "support/TokenSigner.h"

#include <QUrlQuery>

/// The ChatGPT sign-in service and model list on a loopback server, with a teacher at the browser.
/// Like the real one it checks PKCE, signs its ID tokens, and accepts each refresh token once.
class ChatGPTStandIn
{
public:
    explicit ChatGPTStandIn(LoopbackServer &server);

    /// Follows the sign-in page's redirect to the application, over a real connection.
    [[nodiscard]] Browser::Opener browser();

    /// The parameters of the page that was opened last.
    [[nodiscard]] QString asked(const QString &name) const;

    /// Sends the token answers that were held back, and holds no more.
    void release();

    QString subject = "claire";
    QString scope = "openid resource.invoke chatgpt.tokens.use.direct";
    bool teacherAnswers = true;
    bool holdsTokenAnswers = false;
    bool refusesCodes = false;

    /// Makes the ID token from the claims; a test may forge one here.
    std::function<QString(JSONObject claims)> issueIDToken;

    QList<QUrl> openedPages;
    QList<std::function<void()>> heldAnswers;
    QStringList validRefreshTokens;
    QStringList revokedTokens;
    int refreshCount = 0;

    [[nodiscard]] static const TokenSigner &signer();

private:
    void serveTokens(const QUrlQuery &form, const LoopbackServer::Reply &reply);
    [[nodiscard]] bool acceptsCode(const QUrlQuery &form) const;
    [[nodiscard]] JSONObject issueTokens(const QUrlQuery &form);

    QString m_clientID;
    int m_clientCount = 0;
    int m_tokenCount = 0;
};
