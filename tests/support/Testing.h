#pragma once

// What every test includes: GoogleTest, taught to print our values.

#include "core/JSON.h"
#include "core/UserError.h"
#include "model/Scenario.h"

#include <gtest/gtest.h>

// NOLINTBEGIN(readability-identifier-naming): GoogleTest looks for this name.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << JSON::compact(text).constData();
}

inline void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << testing::PrintToString(bytes.toStdString());
}

inline void PrintTo(const JSONValue &value, std::ostream *out)
{
    *out << JSON::compact(value).constData();
}

inline void PrintTo(const JSONObject &object, std::ostream *out)
{
    PrintTo(JSONValue(object), out);
}

inline void PrintTo(const Scenario &scenario, std::ostream *out)
{
    PrintTo(scenario.fields, out);
}
// NOLINTEND(readability-identifier-naming)

inline JSONValue json(const char *text)
{
    return JSON::parse(text);
}

/// The message that `action` fails with; empty when it succeeds.
QString errorOf(const auto &action)
{
    try {
        (void)action();
        return {};
    } catch (const UserError &error) {
        return error.message();
    }
}
