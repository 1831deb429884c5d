#pragma once

#include "core/JSONValue.h"

/// A model that a provider offers.
struct AIModel
{
    /// Nothing unless the value has the form that `toJSON` writes.
    [[nodiscard]] static std::optional<AIModel> fromJSON(const JSONValue &value);

    /// The entries of a provider's list that have an identifier, each identifier once, in their order.
    [[nodiscard]] static QList<AIModel> listed(const JSONArray &entries, const QString &idKey, const QString &nameKey);

    /// OpenAI lists its speech, image and search models among those that can converse.
    [[nodiscard]] static bool isOpenAIChatModel(const QString &id);

    [[nodiscard]] JSONObject toJSON() const;

    /// "gemma3 · 3,34 Go"
    [[nodiscard]] QString label() const;

    bool operator==(const AIModel &) const = default;

    /// What the provider is sent.
    QString id;
    /// In bytes; only local servers tell it.
    std::optional<qint64> size;
    std::optional<QString> name;
};
