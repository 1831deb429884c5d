#pragma once

#include "core/UserError.h"

/// An exchange that failed below HTTP: there is no status to judge.
class TransportError : public UserError
{
public:
    enum class Kind { Unreachable, TimedOut, Offline, Insecure, Malformed };

    explicit TransportError(Kind kind);

    [[nodiscard]] Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};
