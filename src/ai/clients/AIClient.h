#pragma once

#include "ai/clients/AIConfiguration.h"
#include "ai/clients/AIModel.h"
#include "platform/HTTP.h"

#include <QCoroTask>

#include <stop_token>

/// The one way to a model, whoever runs it. `key` is an API key, ChatGPT's access token, or empty.
/// Nothing is retried: an operation fails with a `UserError`, or with a `CancellationError` once `stop` is requested.
namespace AIClient {

[[nodiscard]] QCoro::Task<QString> generate(QString system, QString user, AIConfiguration configuration, QString key,
                                            SessionConfiguration session, std::stop_token stop = {});

/// The models that can converse, in the order in which to show them.
[[nodiscard]] QCoro::Task<QList<AIModel>> models(AIConfiguration configuration, QString key,
                                                 SessionConfiguration session, std::stop_token stop = {});

/// Returns when the provider has shown that it answers.
[[nodiscard]] QCoro::Task<> checkConnection(AIConfiguration configuration, QString key, SessionConfiguration session,
                                            std::stop_token stop = {});

}
