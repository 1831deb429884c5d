/*
 * Turns the provider, endpoint and model that were typed into addresses, and refuses those that
 * must not be used. `baseURL` holds the rules for the endpoint; `url`, `requestURL` and
 * `modelsURL` build on it and so inherit its exceptions. `isReady` and `isOnThisMac` run the same
 * code and turn a failure into false, which keeps their answers in step with what a real request
 * would meet.
 */
#include "ai/clients/AIConfiguration.h"

#include "core/Result.h"
#include "core/Unicode.h"
#include "model/ScenarioError.h"
#include "platform/HTTP.h"

namespace {

// Compares whole host names, so another address of the 127 range does not count. `QUrl` gives an
// IPv6 host without its brackets, hence "::1".
bool isLoopback(const QUrl &url)
{
    static const QStringList hosts = {"localhost", "127.0.0.1", "::1"};
    return hosts.contains(url.host());
}

// Plain HTTP is accepted for this computer only, since elsewhere the key and the texts would cross
// the network unencrypted.
bool isAcceptable(const QUrl &url)
{
    return isBareAddress(url) && (url.scheme() == "https" || (url.scheme() == "http" && isLoopback(url)));
}

}

AIProvider AIConfiguration::kind() const
{
    return AIProvider::fromRawValue(provider).value_or(AIProvider::Compatible);
}

QString AIConfiguration::accountTag() const
{
    static const QRegularExpression ends(R"(\A[/ ]+|[/ ]+\z)");
    return provider + ':' + QString(endpoint).remove(ends);
}

QUrl AIConfiguration::baseURL() const
{
    // The comparison is exact and precedes trimming: for an account connection even an added space
    // or final slash is refused.
    if (kind().isAccountConnection() && endpoint != kind().defaultEndpoint())
        throw ScenarioError::invalid("L’adresse d’une connexion par compte ne peut pas être personnalisée.");
    QUrl base(endpoint.trimmed());
    if (!isAcceptable(base))
        throw ScenarioError::invalid("Utilisez une adresse HTTPS, ou HTTP pour un serveur sur ce Mac.");
    return base;
}

QUrl AIConfiguration::url(const QString &path) const
{
    // Final slashes are cut before joining: a base path "/v1/" with "models" gives "/v1/models",
    // and an empty one with "api/chat" gives "/api/chat". The path is read encoded and set in
    // strict mode, so that existing percent escapes stay as they were typed.
    QUrl result = baseURL();
    QString basePath = result.path(QUrl::FullyEncoded);
    while (basePath.endsWith('/'))
        basePath.chop(1);
    result.setPath(basePath + '/' + path, QUrl::StrictMode);
    return result;
}

QUrl AIConfiguration::requestURL() const
{
    if (kind().usesACP())
        throw ScenarioError::invalid("Les demandes passent par " + kind().agentName() + '.');
    if (kind() == AIProvider::Claude)
        throw ScenarioError::invalid("Les demandes Claude passent par Claude Code.");

    static const QHash<AIProvider, QString> ownPaths = {{AIProvider::Ollama, "api/chat"},
                                                        {AIProvider::ChatGPT, "responses"}};
    QUrl result = url(ownPaths.value(kind(), "chat/completions"));
    // Tested after the address, so a wrong endpoint is reported before a missing model.
    if (Unicode::isBlank(model))
        throw ScenarioError::invalid("Choisissez un modèle dans les réglages de l’assistant.");
    return result;
}

QUrl AIConfiguration::modelsURL() const
{
    if (kind().usesACP())
        throw ScenarioError::invalid("Les modèles sont fournis par " + kind().agentName() + '.');
    if (kind() == AIProvider::Claude)
        throw ScenarioError::invalid("La connexion Claude est gérée par Claude Code.");
    return url(kind() == AIProvider::Ollama ? "api/tags" : "models");
}

bool AIConfiguration::isReady() const
{
    // `requestURL` throws for these providers whatever the model, so only the model can be tested.
    if (kind() == AIProvider::Claude || kind().usesACP())
        return !Unicode::isBlank(model);
    return bool(Result<QUrl>::of([this] { return requestURL(); }));
}

bool AIConfiguration::isOnThisMac() const
{
    const auto base = Result<QUrl>::of([this] { return baseURL(); });
    return base && isLoopback(base.value());
}
