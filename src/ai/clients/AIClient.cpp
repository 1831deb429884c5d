/*
 * Routes each operation to the code that can serve the configured provider: a command-line agent,
 * Claude Code, the ChatGPT API, or a plain chat server for all the rest. Each function tests the
 * special providers first and falls through to `ChatServer`, so a new provider lands there unless
 * it gets a branch of its own. Nothing is kept between calls: configuration, key, session and stop
 * token are handed on each time.
 */
#include "ai/clients/AIClient.h"

#include "ai/clients/ChatGPTAPI.h"
#include "ai/clients/ChatServer.h"
#include "ai/clients/ClaudeCodeClient.h"
#include "ai/clients/SubscriptionCLIClient.h"
#include "model/ScenarioError.h"

QCoro::Task<QString> AIClient::generate(QString system, QString user, AIConfiguration configuration, QString key,
                                        SessionConfiguration session, std::stop_token stop)
{
    const AIProvider provider = configuration.kind();
    if (provider.usesACP())
        co_return co_await SubscriptionCLIClient::generate(provider, configuration.model, system, user, stop);
    if (provider == AIProvider::Claude)
        co_return co_await ClaudeCodeClient::generate(configuration.model, system, user, stop);
    // `ChatGPTAPI` builds its own address and never sees the configured endpoint, so the
    // configuration is checked here for its exceptions alone.
    if (provider == AIProvider::ChatGPT) {
        (void)configuration.requestURL(); // Refuses a changed endpoint and a missing model.
        co_return co_await ChatGPTAPI::response(configuration.model, system, user, key, session, stop);
    }
    const ChatServer server(configuration, key, session, stop);
    co_return co_await server.generate(system, user);
}

QCoro::Task<QList<AIModel>> AIClient::models(AIConfiguration configuration, QString key, SessionConfiguration session,
                                             std::stop_token stop)
{
    const AIProvider provider = configuration.kind();
    if (provider.usesACP())
        co_return co_await SubscriptionCLIClient::models(provider, AgentSignIn::Headless, stop);
    if (provider == AIProvider::Claude)
        throw ScenarioError::invalid("Connectez votre compte avec Claude Code dans les réglages.");
    // The model is not checked here, unlike in `generate`: a list must be obtainable before a
    // model has been chosen.
    if (provider == AIProvider::ChatGPT) {
        (void)configuration.baseURL(); // Refuses a changed endpoint.
        co_return co_await ChatGPTAPI::models(key, session, stop);
    }
    const ChatServer server(configuration, key, session, stop);
    co_return co_await server.models();
}

QCoro::Task<> AIClient::checkConnection(AIConfiguration configuration, QString key, SessionConfiguration session,
                                        std::stop_token stop)
{
    const AIProvider provider = configuration.kind();
    // Claude must come before the test for account connections, which also holds for it: `models`
    // throws for Claude even when an account is connected.
    if (provider == AIProvider::Claude) {
        const std::optional<ClaudeCodeAccount> account = co_await ClaudeCodeClient::account(stop);
        if (!account)
            throw ScenarioError::invalid("Connectez votre compte Claude.");
    } else if (provider.isAccountConnection()) {
        // Obtaining the list is the test, and its content is dropped. For a command-line agent
        // this uses the headless sign-in.
        co_await models(configuration, key, session, stop);
    } else {
        const ChatServer server(configuration, key, session, stop);
        co_await server.checkConnection();
    }
}
