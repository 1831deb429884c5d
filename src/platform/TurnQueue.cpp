/*
 * Serves coroutines in order with two shared counters: constructing a turn takes the next number,
 * and destroying it raises the served count and wakes the waiting turns.
 */
#include "platform/TurnQueue.h"

#include "platform/Wakeup.h"

struct TurnQueue::State
{
    int issued = 0;
    int served = 0;
    Wakeup advanced;
};

TurnQueue::TurnQueue()
    : m_state(std::make_shared<State>())
{
}

TurnQueue::Turn::Turn(TurnQueue &queue)
    : m_state(queue.m_state)
    , m_number(m_state->issued++)
{
}

TurnQueue::Turn::~Turn()
{
    ++m_state->served;
    m_state->advanced.wake();
}

QCoro::Task<> TurnQueue::Turn::wait() const
{
    // A wake resumes every waiter, so each checks its number again.
    while (m_state->served != m_number)
        co_await m_state->advanced.next();
}
