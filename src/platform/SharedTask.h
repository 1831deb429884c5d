#pragma once

#include "platform/Wakeup.h"

#include <QCoroTask>

#include <memory>

/// One piece of work whose outcome any number of callers wait for, in place of a lock: whoever finds none
/// starts it, the others join it. It runs to its end even when nobody waits any more, and copies share it.
template <typename T>
class SharedTask
{
public:
    explicit SharedTask(QCoro::Task<T> task)
        : m_state(std::make_shared<State>())
    {
        run(m_state, std::move(task));
    }

    /// Ends as the work ended: with its value, or its failure.
    [[nodiscard]] QCoro::Task<T> wait() const
    {
        const std::shared_ptr<State> state = m_state;
        while (!state->hasEnded)
            co_await state->ended.next();
        if (state->failure)
            std::rethrow_exception(state->failure);
        // A copy: GCC 12 moves from whatever `co_return` names, and the value is everyone's.
        co_return T(*state->value);
    }

    [[nodiscard]] bool hasEnded() const { return m_state->hasEnded; }

private:
    struct State
    {
        std::optional<T> value;
        std::exception_ptr failure;
        bool hasEnded = false;
        Wakeup ended;
    };

    static QCoro::Task<> run(std::shared_ptr<State> state, QCoro::Task<T> task)
    {
        try {
            T value = co_await task;
            state->value.emplace(std::move(value));
        } catch (...) {
            state->failure = std::current_exception();
        }
        state->hasEnded = true;
        state->ended.wake();
    }

    std::shared_ptr<State> m_state;
};
