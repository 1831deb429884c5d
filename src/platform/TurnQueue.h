#pragma once

#include <QCoroTask>

#include <memory>

/// Lets coroutines do something one at a time, in the order in which they asked:
/// `const TurnQueue::Turn turn(queue); co_await turn.wait();`
class TurnQueue
{
    struct State;

public:
    /// A place in the queue, given up when it goes. It may outlive the queue, and must be waited for.
    class Turn
    {
    public:
        explicit Turn(TurnQueue &queue);
        Q_DISABLE_COPY_MOVE(Turn)
        ~Turn();

        /// Ends when every earlier turn has been given up.
        [[nodiscard]] QCoro::Task<> wait() const;

    private:
        std::shared_ptr<State> m_state;
        int m_number;
    };

    TurnQueue();

private:
    std::shared_ptr<State> m_state;
};
