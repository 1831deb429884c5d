#pragma once

#include "platform/Cancellation.h"

#include <QCoroTask>

#include <chrono>
#include <memory>

/// Lets coroutines wait for something to change: `while (!isDone) co_await changed.next(stop);`
/// They resume from the event loop, never inside the call that wakes or cancels them.
class Wakeup
{
public:
    Wakeup() = default;
    Q_DISABLE_COPY_MOVE(Wakeup)
    ~Wakeup();

    /// Ends after the next `wake`. Throws a `CancellationError` when `stop` is requested or this object is
    /// destroyed before the caller resumes; so a caller that does resume may use the object's owner.
    [[nodiscard]] QCoro::Task<> next(std::stop_token stop = {});

    void wake();

private:
    struct Waiter;

    QList<std::weak_ptr<Waiter>> m_waiters;
    std::shared_ptr<bool> m_lifetime = std::make_shared<bool>();
};

/// Resumes the coroutines that a wake or a cancellation has scheduled, so that they unwind and free what they hold
/// even when the event loop is not run again, as at the end of the program.
void resumeScheduledCoroutines();

/// Lets the time pass, or throws a `CancellationError` as soon as `stop` is requested.
[[nodiscard]] QCoro::Task<> sleepFor(std::chrono::milliseconds duration, std::stop_token stop = {});

/// Like `sleepFor`, on a clock that also runs while the computer is suspended: a pause that a suspension
/// overlaps ends on time, or at once on waking when its end has passed.
[[nodiscard]] QCoro::Task<> sleepAcrossSuspend(std::chrono::milliseconds duration, std::stop_token stop = {});
