/*
 * Checks that waiters and sleepers end from the event loop, either normally or as cancelled.
 * failureOf runs a task to its end and gives its error text, which is empty when it succeeded.
 */
#include "platform/Wakeup.h"

#include "support/Awaiting.h"
#include "support/Testing.h"

#include <QElapsedTimer>

using namespace std::chrono_literals;

TEST(Wakeup, ResumesEveryWaiterButOnlyFromTheEventLoop)
{
    Wakeup wakeup;
    auto first = wakeup.next();
    auto second = wakeup.next();
    wakeup.wake();
    wakeup.wake();
    // wake() resumes nobody within its own call, so its caller cannot be re-entered by a waiter.
    // The second wake, before the loop has run, does no harm.
    EXPECT_FALSE(first.isReady());
    EXPECT_EQ(failureOf(std::move(first)), "");
    EXPECT_EQ(failureOf(std::move(second)), "");
}

TEST(Wakeup, CancelsAWokenWaiterWhoseOwnerGoesBeforeItResumes)
{
    auto wakeup = std::make_unique<Wakeup>();
    auto waiting = wakeup->next();
    wakeup->wake();
    // The waiter is already woken but has not resumed; losing its owner at that point must still
    // count as a cancellation.
    wakeup.reset();
    EXPECT_EQ(failureOf(std::move(waiting)), "cancelled");
}

TEST(Wakeup, SleepsUntilTheTimeHasPassedOrTheStop)
{
    std::stop_source source;
    auto night = sleepFor(8h, source.get_token());
    EXPECT_EQ(failureOf(sleepFor(1ms, source.get_token())), "");
    // The short sleep shares the stop source, and its end leaves the long one waiting.
    EXPECT_FALSE(night.isReady());
    source.request_stop();
    EXPECT_EQ(failureOf(std::move(night)), "cancelled");
}

TEST(Wakeup, SleepsAcrossASuspensionOnTheBootClock)
{
    std::stop_source source;
    auto night = sleepAcrossSuspend(8h, source.get_token());
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(failureOf(sleepAcrossSuspend(30ms, source.get_token())), "");
    // The sleep may last longer than asked, but not less.
    EXPECT_GE(elapsed.elapsed(), 30);
    EXPECT_EQ(failureOf(sleepAcrossSuspend(0ms)), "");
    EXPECT_FALSE(night.isReady());
    source.request_stop();
    EXPECT_EQ(failureOf(std::move(night)), "cancelled");
}
