/*
 * Runs one asynchronous operation at a time and publishes whether it is busy and how it ended.
 * Each run holds the token of its own stop source, by which a replaced or cancelled one knows to
 * stay silent.
 */
#include "ai/accounts/ConnectionModel.h"

#include "core/UserError.h"
#include "platform/Cancellation.h"

ConnectionModel::~ConnectionModel()
{
    m_current.request_stop();
}

void ConnectionModel::cancel()
{
    m_current.request_stop();
    if (std::exchange(m_busy, false))
        emit changed();
}

void ConnectionModel::perform(Operation operation)
{
    std::exchange(m_current, {}).request_stop();
    m_message.clear();
    m_failure = false;
    m_busy = true;
    // Runs at once up to the first wait, so the operation may be finished when this returns.
    run(std::move(operation), m_current.get_token());
    // An operation that had nothing to wait for is over, and has never been seen as busy.
    if (m_busy)
        emit changed();
}

void ConnectionModel::setMessage(const QString &message)
{
    m_message = message;
    emit changed();
}

QCoro::Task<> ConnectionModel::run(Operation operation, std::stop_token stop)
{
    std::optional<QString> problem;
    try {
        co_await operation(stop);
    } catch (const UserError &error) {
        problem = error.message();
    } catch (const CancellationError &) {
        // Never shown.
    }
    // Must come before any member is touched: the model may be destroyed by now, or belong to a
    // newer operation.
    if (stop.stop_requested())
        co_return;
    m_busy = false;
    m_failure = problem.has_value();
    setMessage(problem.value_or(m_message));
}
