#pragma once

#include "ai/clients/AIConfiguration.h"
#include "ai/clients/AIModel.h"
#include "core/Preferences.h"

#include <QCoroTask>
#include <QSet>

/// The teacher's AI choices, kept in the preferences: the provider, each provider's endpoint and model, the
/// last list of models, the accounts that are switched on, and the teaching context. No secret is among them.
class AISettingsStore : public ChangeNotifier
{
    Q_OBJECT

public:
    /// Tells whether the key or the account that a configuration needs is at hand.
    using CredentialTest = std::function<QCoro::Task<bool>(const AIConfiguration &)>;

    explicit AISettingsStore(Preferences &preferences);

    [[nodiscard]] const AIConfiguration &configuration() const { return m_configuration; }
    [[nodiscard]] AIProvider provider() const { return m_configuration.kind(); }
    [[nodiscard]] const QList<AIModel> &models() const { return m_models; }
    [[nodiscard]] bool claudeEnabled() const { return isEnabled(AIProvider::Claude); }
    [[nodiscard]] QSet<AIProvider> subscriptionServices() const;
    [[nodiscard]] const QString &teacherProfile() const { return m_teacherProfile; }

    /// Whether the list holds the chosen model.
    [[nodiscard]] bool listsChosenModel() const;

    /// The configurations that can be used, the current one first.
    [[nodiscard]] QList<AIConfiguration> savedConfigurations() const;

    void selectProvider(AIProvider provider);

    /// Taken as typed. Another endpoint has other models, so the chosen one is forgotten.
    void setEndpoint(const QString &endpoint);

    void selectModel(const QString &model);
    void setTeacherProfile(const QString &text);
    void enableClaude(bool enabled);
    void enableSubscription(AIProvider provider, bool enabled);

    /// Forgets the current list and the chosen model.
    void resetModels();

    /// Takes the list that `source` gave, unless the provider or the endpoint has changed since.
    void acceptModels(const QList<AIModel> &models, const AIConfiguration &source);

    /// Selects the first saved configuration that can serve now; false when there is none.
    [[nodiscard]] QCoro::Task<bool> restoreForCreation(CredentialTest hasCredential);

private:
    [[nodiscard]] AIConfiguration load(AIProvider provider) const;
    [[nodiscard]] QList<AIModel> loadModels() const;
    [[nodiscard]] bool isEnabled(AIProvider provider) const;
    void enable(AIProvider provider, bool enabled);
    void update(const QString &endpoint, const QString &model);

    Preferences &m_preferences;
    AIConfiguration m_configuration;
    QList<AIModel> m_models;
    QString m_teacherProfile;
};
