#pragma once

// Waiting in tests, by running the event loop. What does not happen within a generous time throws.

#include "platform/Cancellation.h"

#include <QCoroTask>
#include <QDeadlineTimer>
#include <QTimer>

inline void runUntil(const std::function<bool()> &condition)
{
    using namespace std::chrono_literals;
    const QDeadlineTimer deadline(30s);
    QTimer pulse;
    pulse.start(10ms);
    while (!condition()) {
        if (deadline.hasExpired())
            throw std::runtime_error("What the test was waiting for did not happen.");
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

/// Returns what the task returns, and throws what it throws.
template <typename T>
T resultOf(QCoro::Task<T> task)
{
    runUntil([&task] { return task.isReady(); });
    return task.operator co_await().await_resume();
}

/// The message that the task fails with, "cancelled" when it is cancelled, and nothing when it succeeds.
template <typename T>
QString failureOf(QCoro::Task<T> task)
{
    runUntil([&task] { return task.isReady(); });
    try {
        resultOf(std::move(task));
        return {};
    } catch (const std::exception &error) {
        return error.what();
    }
}
