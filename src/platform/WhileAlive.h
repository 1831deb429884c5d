#pragma once

#include "platform/Cancellation.h"

#include <QCoroTask>
#include <QPointer>

/// Ends like `task`, or with a `CancellationError` when `owner` has been destroyed meanwhile. A caller that gets
/// anything else may therefore use the owner.
template <typename T>
[[nodiscard]] QCoro::Task<T> whileAlive(QPointer<const QObject> owner, QCoro::Task<T> task)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            if (owner)
                co_return;
        } else {
            T result = co_await task;
            if (owner)
                co_return result;
        }
    } catch (...) {
        if (owner)
            throw;
    }
    throw CancellationError();
}
