/*
 * Turns the JSON answer of the token endpoint into typed tokens, with the lifetime as a duration.
 */
#include "ai/accounts/ChatGPTTokens.h"

#include "core/JSON.h"
#include "core/JSONFields.h"
#include "model/ScenarioError.h"

namespace {

/// Centuries, and still a date.
constexpr double longestSeconds = 1e10;

}

ChatGPTTokens ChatGPTTokens::decode(const QByteArray &answer)
{
    const JSONFields fields(JSON::parse(answer));
    const double seconds = fields.number("expires_in");
    // Clamped before the conversion so that the rounding stays within 64 bits: 3600 gives
    // 3,600,000 ms, and the ceiling gives 1e13 ms.
    const ChatGPTTokens tokens{fields.text("access_token"), fields.optionalText("refresh_token"),
                               fields.optionalText("id_token"), fields.text("scope").split(' ', Qt::SkipEmptyParts),
                               std::chrono::milliseconds(qRound64(std::clamp(seconds, 0.0, longestSeconds) * 1000))};
    // Tests the number as received, since the clamped one would hide a negative lifetime.
    if (fields.text("token_type").toLower() != "bearer" || tokens.accessToken.isEmpty() || seconds <= 0)
        throw ScenarioError::invalid("ChatGPT a renvoyé une connexion incomplète.");
    return tokens;
}
