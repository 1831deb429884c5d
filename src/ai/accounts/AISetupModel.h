#pragma once

#include "ai/accounts/ConnectionModel.h"
#include "ai/clients/AIConfiguration.h"

struct AIServices;

/// Connects a provider that is reached by its address. A key is stored only once the service has accepted it.
class AISetupModel : public ConnectionModel
{
    Q_OBJECT

public:
    enum class Detection { None, LocalServer };
    enum class Method { ListModels, TestTypedModel };

    explicit AISetupModel(AIServices &services);

    /// What the key field holds.
    [[nodiscard]] const QString &key() const { return m_key; }

    /// Another key calls off the running operation.
    void setKey(const QString &key);

    /// Starts afresh with the chosen configuration and its stored key.
    void prepare(Detection detection);

    void connectService(Method method);
    void removeKey();

private:
    [[nodiscard]] QCoro::Task<> loadKey(Detection detection, std::stop_token stop);
    [[nodiscard]] QCoro::Task<> establish(Method method, std::stop_token stop);
    [[nodiscard]] QCoro::Task<> deleteKey(std::stop_token stop);
    void checkStillChosen(const AIConfiguration &configuration, Method method, const std::stop_token &stop) const;

    AIServices &m_services;
    QString m_key;
};
