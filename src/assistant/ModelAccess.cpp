/*
 * Turns the chosen configuration into a function that asks the model. open() notes the active
 * ChatGPT account, reads the credential and binds both to generate(). The credential lookup and
 * each generation pass through reportingRefusal(), so an error is reported against the account
 * noted at the start, even if another has become active since.
 */
#include "assistant/ModelAccess.h"

#include "ai/accounts/AIServices.h"
#include "ai/clients/AIClient.h"
#include "model/ScenarioError.h"

namespace {

/// One request, and the ChatGPT account that was in use when it began.
struct Request
{
    AIServices &services;
    AIConfiguration configuration;
    std::optional<QString> accountID;
    std::stop_token stop;
};

// Takes the request by value, because the suspended coroutine needs it after the caller's
// reference may be gone.
QCoro::Task<QString> reportingRefusal(Request request, QCoro::Task<QString> step)
{
    try {
        const QString result = co_await step;
        checkCancellation(request.stop);
        co_return result;
    } catch (const UserError &error) {
        // Comes first, so that a stopped request ends as cancelled and reports nothing to the
        // account.
        checkCancellation(request.stop);
        if (request.configuration.kind() == AIProvider::ChatGPT)
            request.services.chatgpt.handleAPIError(error, request.accountID);
        throw;
    }
}

QCoro::Task<QString> generate(const Request &request, const QString &key, const QString &system, const QString &user)
{
    return reportingRefusal(request, AIClient::generate(system, user, request.configuration, key,
                                                        request.services.environment.session, request.stop));
}

}

bool ModelAccess::isReady(const AIServices &services)
{
    const AIProvider provider = services.settings.provider();
    if (!services.settings.configuration().isReady()
        || (provider == AIProvider::ChatGPT && services.chatgpt.signingIn()))
        return false;
    // A provider without an account connection needs only its configuration.
    return !provider.isAccountConnection() || services.accounts.isReady();
}

QString ModelAccess::modelName(const AIServices &services)
{
    const QString &id = services.settings.configuration().model;
    const QList<AIModel> &models = services.settings.models();
    const auto chosen = std::ranges::find(models, id, &AIModel::id);
    return chosen == models.end() ? id : chosen->name.value_or(id);
}

QCoro::Task<ModelAccess::Generate> ModelAccess::open(AIServices &services, AIConfiguration configuration,
                                                     std::stop_token stop)
{
    if (!configuration.isReady())
        throw ScenarioError::invalid("Choisissez un modèle dans les réglages de l’assistant.");
    const std::optional<ChatGPTAccountInfo> account = services.chatgpt.activeAccount();
    // Built before the first suspension, since the active account may change while the credential
    // is read.
    const Request request{services, configuration, account ? std::optional(account->id) : std::nullopt, stop};
    QCoro::Task<QString> lookup = reportingRefusal(request, services.credentials.read(configuration, stop));
    const QString key = co_await lookup;
    // The key is bound once, and each call of the returned function uses it again.
    co_return std::bind_front(generate, request, key);
}
