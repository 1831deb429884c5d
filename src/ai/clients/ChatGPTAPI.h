#pragma once

#include "ai/clients/AIModel.h"
#include "platform/HTTP.h"

#include <QCoroTask>

#include <stop_token>

/// ChatGPT on a teacher's subscription. A refusal is an `OAuthServiceError`, from which the accounts can tell
/// whether to sign in again; any other failure is a `UserError`.
namespace ChatGPTAPI {

[[nodiscard]] QCoro::Task<QString> response(QString model, QString system, QString prompt, QString token,
                                            SessionConfiguration session, std::stop_token stop = {});

/// In the service's order.
[[nodiscard]] QCoro::Task<QList<AIModel>> models(QString token, SessionConfiguration session,
                                                 std::stop_token stop = {});

}
