#pragma once

#include "ai/clients/ACPConnection.h"
#include "ai/clients/AIModel.h"
#include "ai/clients/AIProvider.h"

/// The subscriptions that are reached through a command-line agent. Each operation starts an agent of its own
/// and stops it, whatever the outcome. Failures are `UserError`s.
namespace SubscriptionCLIClient {

/// The path of the agent. Throws when it is not installed.
[[nodiscard]] QString executable(AIProvider provider);

/// Only what an agent needs to run and to sign in: no key or token gets through.
[[nodiscard]] QProcessEnvironment environment(const QProcessEnvironment &inherited);

[[nodiscard]] QCoro::Task<QList<AIModel>> models(AIProvider provider, AgentSignIn signIn, std::stop_token stop = {});

[[nodiscard]] QCoro::Task<QString> generate(AIProvider provider, QString model, QString system, QString prompt,
                                            std::stop_token stop = {});

}
