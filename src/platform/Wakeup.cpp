#include "platform/Wakeup.h"

#include <QTimer>

namespace {

/// Suspends a coroutine and notes where. The note is kept outside because GCC 12 awaits a copy.
struct Suspension
{
    [[nodiscard]] bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> suspended) const { *note = suspended; }
    void await_resume() const {}

    std::coroutine_handle<> *note;
};

}

struct Wakeup::Waiter
{
    void resumeSoon()
    {
        if (const auto suspended = std::exchange(coroutine, nullptr); suspended && qApp)
            QMetaObject::invokeMethod(
                qApp, [suspended] { suspended.resume(); }, Qt::QueuedConnection);
    }

    std::coroutine_handle<> coroutine;
};

Wakeup::~Wakeup()
{
    wake();
}

QCoro::Task<> Wakeup::next(std::stop_token stop)
{
    checkCancellation(stop);
    const std::weak_ptr<bool> lifetime = m_lifetime;
    const auto waiter = std::make_shared<Waiter>();
    m_waiters.append(waiter);
    const std::stop_callback onStop(stop, [&waiter] { waiter->resumeSoon(); });
    Suspension suspension{&waiter->coroutine};
    co_await suspension;

    if (lifetime.expired())
        throw CancellationError();
    checkCancellation(stop);
}

void Wakeup::wake()
{
    for (const std::weak_ptr<Waiter> &entry : std::exchange(m_waiters, {})) {
        if (const auto waiter = entry.lock())
            waiter->resumeSoon();
    }
}

QCoro::Task<> sleepFor(std::chrono::milliseconds duration, std::stop_token stop)
{
    Wakeup elapsed;
    QTimer timer;
    timer.callOnTimeout([&elapsed] { elapsed.wake(); });
    timer.start(duration);
    co_await elapsed.next(stop);
}
