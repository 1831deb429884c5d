#pragma once

#include "platform/Wakeup.h"
#include "site/sync/CollaborationSession.h"

/// The pauses of a loop under test, which end when the test says so.
class Pauses
{
public:
    [[nodiscard]] CollaborationSession::Sleep sleep()
    {
        return [this](std::chrono::milliseconds duration, std::stop_token stop) {
            return wait(duration, std::move(stop));
        };
    }

    /// Ends the pauses under way.
    void elapse() { m_elapsed.wake(); }

    QList<std::chrono::milliseconds> durations;

private:
    QCoro::Task<> wait(std::chrono::milliseconds duration, std::stop_token stop)
    {
        durations.append(duration);
        co_await m_elapsed.next(stop);
    }

    Wakeup m_elapsed;
};
