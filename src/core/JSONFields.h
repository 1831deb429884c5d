#pragma once

#include "core/JSONValue.h"

/// Strict reading of a record: a required member that is absent, or any member of the wrong kind, is a `UserError`.
class JSONFields
{
public:
    explicit JSONFields(const JSONValue &record);

    [[nodiscard]] QString text(const QString &key) const;
    [[nodiscard]] double number(const QString &key) const;
    [[nodiscard]] JSONArray array(const QString &key) const;
    [[nodiscard]] QStringList texts(const QString &key) const;

    /// Nothing for a member that is absent or null.
    [[nodiscard]] std::optional<QString> optionalText(const QString &key) const;

private:
    JSONObject m_record;
};
