#pragma once

#include "core/UserError.h"

#include <optional>

/// The refusal of a ChatGPT service.
class OAuthServiceError : public UserError
{
public:
    explicit OAuthServiceError(int status, std::optional<QString> code = std::nullopt);

    [[nodiscard]] int status() const { return m_status; }
    [[nodiscard]] const std::optional<QString> &code() const { return m_code; }

    /// Whether the code says that the tokens are worthless and the teacher must sign in again.
    [[nodiscard]] bool hasSignInRequiredCode() const;

private:
    int m_status;
    std::optional<QString> m_code;
};
