/*
 * Derives from a registration's tokens and scopes what the application may see of it, and strips
 * it for a sign-out.
 */
#include "ai/accounts/ChatGPTCredential.h"

ChatGPTAccountInfo ChatGPTCredential::info() const
{
    const bool connected = accessToken && !accessToken->isEmpty();
    const bool hasPlanScopes = scopes.contains("chatgpt.tokens.use.direct") && scopes.contains("resource.invoke");
    return {clientID, email, connected, connected && hasPlanScopes};
}

ChatGPTCredential ChatGPTCredential::withoutTokens() const
{
    // Scopes stay empty, so `info()` reports neither a connection nor plan use.
    return {.clientID = clientID, .subject = subject, .email = email, .expiresAt = QDate(1, 1, 1).startOfDay(Qt::UTC)};
}
