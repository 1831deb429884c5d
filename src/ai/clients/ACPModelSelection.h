#pragma once

#include "ai/clients/AIModel.h"

/// The models that an agent's session offers, and how one of them is chosen.
struct ACPModelSelection
{
    /// Throws a `ScenarioError` when the session offers none.
    explicit ACPModelSelection(const JSONObject &session);

    [[nodiscard]] bool offers(const QString &id) const;

    /// Each once, in the agent's order.
    QList<AIModel> models;
    /// The configuration option that chooses the model; absent for agents that have a call of their own for that.
    std::optional<QString> configID;
};
