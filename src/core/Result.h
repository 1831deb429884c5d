#pragma once

#include "core/UserError.h"

#include <optional>

/// A value, or the message of the error that stopped its making, kept to be reported later.
template <typename T>
class Result
{
public:
    /// Runs `make` and keeps what it returns or the `UserError` it throws.
    template <typename Make>
    [[nodiscard]] static Result of(Make make)
    {
        Result result;
        try {
            result.m_value = make();
        } catch (const UserError &error) {
            result.m_error = error.message();
        }
        return result;
    }

    explicit operator bool() const { return m_value.has_value(); }
    const T *operator->() const { return &value(); }

    /// Throws the kept error when there is no value.
    [[nodiscard]] const T &value() const
    {
        if (!m_value)
            throw UserError(m_error);
        return *m_value;
    }

    [[nodiscard]] const QString &error() const { return m_error; }

private:
    std::optional<T> m_value;
    QString m_error;
};
