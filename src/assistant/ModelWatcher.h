#pragma once

#include "ai/accounts/ChatGPTAccountInfo.h"
#include "ai/clients/AIConfiguration.h"
#include "core/ChangeNotifier.h"

struct AIServices;

/// Follows the settings and the accounts for a view that asks the model. It speaks from the event loop, so a
/// request that fails and takes its account down with it has told its error before it is interrupted.
class ModelWatcher : public ChangeNotifier
{
    Q_OBJECT

public:
    explicit ModelWatcher(AIServices &services, QObject *parent = nullptr);

    /// Brings the account of the chosen provider up to date, when it has one.
    void prepareAccount();

signals:
    void providerChanged();
    void becameReady();

    /// The configuration or its account is no longer the one that a running request was started with.
    void interrupted();

private:
    struct Snapshot
    {
        AIConfiguration configuration;
        std::optional<ChatGPTAccountInfo> account;
        bool isReady;
        bool isSigningIn;
        bool isClaudeEnabled;

        [[nodiscard]] bool interrupts(const Snapshot &former) const;
    };

    [[nodiscard]] Snapshot snapshot() const;
    void compare();

    AIServices &m_services;
    Snapshot m_seen;
};
