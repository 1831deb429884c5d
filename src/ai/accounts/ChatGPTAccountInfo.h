#pragma once

#include <QString>

#include <optional>

/// What the rest of the application may know of a registered ChatGPT account.
struct ChatGPTAccountInfo
{
    QString id; ///< Its OAuth client identifier.
    std::optional<QString> email;
    bool connected = false;  ///< It holds an access token, even an expired one.
    bool canUsePlan = false; ///< It is connected, and allowed to use the subscription.

    bool operator==(const ChatGPTAccountInfo &) const = default;
};
