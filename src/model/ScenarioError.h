#pragma once

#include "core/UserError.h"

/// The refusal of one of the program's own checks.
class ScenarioError : public UserError
{
public:
    [[nodiscard]] static ScenarioError invalid(QString message) { return ScenarioError(std::move(message)); }

private:
    using UserError::UserError;
};
