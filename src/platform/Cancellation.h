#pragma once

#include <exception>
#include <stop_token>

/// Ends an operation that nobody waits for any more. It is no `UserError`: it is never shown.
class CancellationError : public std::exception
{
public:
    [[nodiscard]] const char *what() const noexcept override { return "cancelled"; }
};

inline void checkCancellation(const std::stop_token &stop)
{
    if (stop.stop_requested())
        throw CancellationError();
}
