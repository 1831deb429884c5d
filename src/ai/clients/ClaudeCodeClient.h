#pragma once

#include <QCoroTask>
#include <QProcessEnvironment>

#include <optional>
#include <stop_token>

struct ClaudeCodeAccount
{
    bool operator==(const ClaudeCodeAccount &) const = default;

    std::optional<QString> email;
};

/// Claude through the Claude Code tool, which keeps its own sign-in. Only a subscription is accepted, so that
/// nothing is billed to an API key. Failures are `UserError`s.
namespace ClaudeCodeClient {

/// The path of the tool. Throws when it is not installed.
[[nodiscard]] QString executable();

/// Without the variables that would make the tool use a key, another provider or another configuration.
[[nodiscard]] QProcessEnvironment environment(QProcessEnvironment inherited);

/// Nothing when the tool is not signed in.
[[nodiscard]] QCoro::Task<std::optional<ClaudeCodeAccount>> account(std::stop_token stop = {});

/// The tool opens the browser itself.
[[nodiscard]] QCoro::Task<ClaudeCodeAccount> signIn(std::stop_token stop = {});

[[nodiscard]] QCoro::Task<QString> generate(QString model, QString system, QString prompt, std::stop_token stop = {});

}
