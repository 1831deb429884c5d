#pragma once

#include "ai/clients/AIConfiguration.h"

#include <QCoroTask>

#include <stop_token>

struct AIServices;

/// The way from the teacher's settings to a model's answer, for the conversation and for field help alike.
namespace ModelAccess {

using Generate = std::function<QCoro::Task<QString>(const QString &system, const QString &user)>;

/// Whether the chosen model, and the account behind it, can be used now.
[[nodiscard]] bool isReady(const AIServices &services);

/// The name of the chosen model, or its identifier when it has none.
[[nodiscard]] QString modelName(const AIServices &services);

/// Fetches the credential, and gives the function that asks the model. A ChatGPT account whose token is refused,
/// here or there, is told so. Request `stop` before `services` goes.
[[nodiscard]] QCoro::Task<Generate> open(AIServices &services, AIConfiguration configuration, std::stop_token stop);

}
