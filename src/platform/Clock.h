#pragma once

#include <QDateTime>

#include <functional>

/// Tells the time; the real one is `QDateTime::currentDateTimeUtc`.
using Clock = std::function<QDateTime()>;
