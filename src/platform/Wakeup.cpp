/*
 * Parks coroutines and resumes them through Qt's event loop. `next` registers a waiter that its
 * own coroutine frame keeps alive; `wake` and a stop request both schedule the resumption through
 * that waiter. Both sleeps rest on this, with a timer that calls `wake`.
 */
#include "platform/Wakeup.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/timerfd.h>
#include <unistd.h>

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
        // Taking the handle out lets only the first of a wake and a cancellation resume the
        // coroutine.
        if (const auto suspended = std::exchange(coroutine, nullptr); suspended && qApp)
            QMetaObject::invokeMethod(
                qApp, [suspended] { suspended.resume(); }, Qt::QueuedConnection);
    }

    std::coroutine_handle<> coroutine;
};

Wakeup::~Wakeup()
{
    // This only schedules the waiters. When they run, `m_lifetime` has expired and `next` throws.
    wake();
}

QCoro::Task<> Wakeup::next(std::stop_token stop)
{
    checkCancellation(stop);
    // The object may be gone on resumption, so only the frame's own variables are used after the
    // suspension.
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
    // The list is emptied first: a coroutine that waits again registers for the following wake.
    // Waiters whose coroutine has ended have expired and are skipped.
    for (const std::weak_ptr<Waiter> &entry : std::exchange(m_waiters, {})) {
        if (const auto waiter = entry.lock())
            waiter->resumeSoon();
    }
}

void resumeScheduledCoroutines()
{
    if (qApp)
        QCoreApplication::sendPostedEvents(qApp, QEvent::MetaCall);
}

QCoro::Task<> sleepFor(std::chrono::milliseconds duration, std::stop_token stop)
{
    Wakeup elapsed;
    QTimer timer;
    // A coarse timer may fire up to 5 % early: a pause lasts at least its time.
    timer.setTimerType(Qt::PreciseTimer);
    timer.callOnTimeout([&elapsed] { elapsed.wake(); });
    timer.start(duration);
    co_await elapsed.next(stop);
}

QCoro::Task<> sleepAcrossSuspend(std::chrono::milliseconds duration, std::stop_token stop)
{
    const int timer = timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (timer < 0) {
        co_await sleepFor(duration, std::move(stop));
        co_return;
    }
    // Declared before the notifier, so the descriptor is closed after the notifier has gone.
    const auto closing = qScopeGuard([timer] { close(timer); });
    using namespace std::chrono;
    // A zero value would disarm the timer.
    const nanoseconds wait = std::max<nanoseconds>(duration, 1ns);
    itimerspec span{};
    span.it_value.tv_sec = duration_cast<seconds>(wait).count();
    // The nanoseconds must stay below one second: 1500 ms becomes 1 s and 500,000,000 ns.
    span.it_value.tv_nsec = (wait % seconds(1)).count();
    timerfd_settime(timer, 0, &span, nullptr);
    Wakeup elapsed;
    QSocketNotifier notifier(timer, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&elapsed] { elapsed.wake(); });
    co_await elapsed.next(stop);
}
