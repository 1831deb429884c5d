#include "ai/accounts/AISettingsStore.h"

#include "core/JSON.h"
#include "core/Unicode.h"
#include "platform/WhileAlive.h"

namespace {

constexpr auto providerKey = "ai.provider";
constexpr auto teacherProfileKey = "ai.teacherProfile";
constexpr qsizetype longestTeacherProfile = 4000;

QString keyOf(AIProvider provider, const QString &setting)
{
    return "ai." + provider.rawValue() + '.' + setting;
}

}

AISettingsStore::AISettingsStore(Preferences &preferences)
    : m_preferences(preferences)
    , m_configuration(
          load(AIProvider::fromRawValue(preferences.value(providerKey).toString()).value_or(AIProvider::Ollama)))
    , m_models(loadModels())
    , m_teacherProfile(preferences.value(teacherProfileKey).toString())
{
}

QSet<AIProvider> AISettingsStore::subscriptionServices() const
{
    QSet<AIProvider> services;
    for (const AIProvider provider : AIProvider::allCases()) {
        if (provider.usesACP() && isEnabled(provider))
            services.insert(provider);
    }
    return services;
}

bool AISettingsStore::listsChosenModel() const
{
    return std::ranges::find(m_models, m_configuration.model, &AIModel::id) != m_models.end();
}

QList<AIConfiguration> AISettingsStore::savedConfigurations() const
{
    QList<AIConfiguration> saved{m_configuration};
    for (const AIProvider other : AIProvider::allCases()) {
        if (other != provider())
            saved.append(load(other));
    }
    saved.removeIf([](const AIConfiguration &configuration) { return !configuration.isReady(); });
    return saved;
}

void AISettingsStore::selectProvider(AIProvider newProvider)
{
    if (newProvider == provider())
        return;
    m_preferences.setValue(providerKey, newProvider.rawValue());
    m_configuration = load(newProvider);
    m_models = loadModels();
    emit changed();
}

void AISettingsStore::setEndpoint(const QString &endpoint)
{
    if (endpoint == m_configuration.endpoint)
        return;
    m_models.clear();
    update(endpoint, "");
}

void AISettingsStore::selectModel(const QString &model)
{
    update(m_configuration.endpoint, model.trimmed());
}

void AISettingsStore::setTeacherProfile(const QString &text)
{
    const QString kept = Unicode::prefix(text, longestTeacherProfile);
    if (kept == m_teacherProfile)
        return;
    m_teacherProfile = kept;
    m_preferences.setValue(teacherProfileKey, kept);
    emit changed();
}

void AISettingsStore::enableClaude(bool enabled)
{
    enable(AIProvider::Claude, enabled);
}

void AISettingsStore::enableSubscription(AIProvider agent, bool enabled)
{
    if (agent.usesACP())
        enable(agent, enabled);
}

void AISettingsStore::resetModels()
{
    m_models.clear();
    m_preferences.remove(keyOf(provider(), "models"));
    m_preferences.remove(keyOf(provider(), "models.account"));
    selectModel("");
}

void AISettingsStore::acceptModels(const QList<AIModel> &models, const AIConfiguration &source)
{
    if (source.accountTag() != m_configuration.accountTag())
        return;
    m_models = models;
    JSONArray cache;
    for (const AIModel &model : models)
        cache.append(model.toJSON());
    m_preferences.setValue(keyOf(provider(), "models"), JSON::compact(cache));
    m_preferences.setValue(keyOf(provider(), "models.account"), source.accountTag());

    // Ollama lists all that it has; elsewhere, a model that is not listed may have been typed.
    const QString kept = provider() == AIProvider::Ollama && !listsChosenModel() ? "" : m_configuration.model;
    selectModel(kept.isEmpty() && models.size() == 1 ? models.first().id : kept);
}

QCoro::Task<bool> AISettingsStore::restoreForCreation(CredentialTest hasCredential)
{
    const AIProvider initial = provider();
    const QList<AIConfiguration> candidates = savedConfigurations();
    for (const AIConfiguration &candidate : candidates) {
        const AIProvider kind = candidate.kind();
        bool isUsable = true;
        if (kind == AIProvider::ChatGPT || kind.requiresKey())
            isUsable = co_await whileAlive(this, hasCredential(candidate));
        else if (kind.isAccountConnection())
            isUsable = isEnabled(kind);
        if (!isUsable)
            continue;
        // A choice that the teacher made while the keyring was being asked stands.
        if (provider() == initial)
            selectProvider(kind);
        co_return true;
    }
    co_return false;
}

AIConfiguration AISettingsStore::load(AIProvider provider) const
{
    return {provider.rawValue(),
            m_preferences.value(keyOf(provider, "endpoint"), provider.defaultEndpoint()).toString(),
            m_preferences.value(keyOf(provider, "model")).toString()};
}

QList<AIModel> AISettingsStore::loadModels() const
{
    if (m_preferences.value(keyOf(provider(), "models.account")).toString() != m_configuration.accountTag())
        return {};
    const JSONValue cache = JSON::parseOrNull(m_preferences.value(keyOf(provider(), "models")).toByteArray());
    QList<AIModel> models;
    for (const JSONValue &entry : cache.toArray()) {
        const std::optional<AIModel> model = AIModel::fromJSON(entry);
        if (!model)
            return {};
        models.append(*model);
    }
    return models;
}

bool AISettingsStore::isEnabled(AIProvider account) const
{
    return m_preferences.value(keyOf(account, "enabled")).toBool();
}

void AISettingsStore::enable(AIProvider account, bool enabled)
{
    m_preferences.setValue(keyOf(account, "enabled"), enabled);
    if (!enabled && account == provider())
        resetModels();
    else
        emit changed();
}

void AISettingsStore::update(const QString &endpoint, const QString &model)
{
    m_configuration = {m_configuration.provider, endpoint, model};
    m_preferences.setValue(keyOf(provider(), "endpoint"), m_configuration.endpoint);
    m_preferences.setValue(keyOf(provider(), "model"), m_configuration.model);
    emit changed();
}
