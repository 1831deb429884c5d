#pragma once

#include <QCoroTask>
#include <QNetworkRequest>

#include <chrono>

class QNetworkAccessManager;

/// Reading an HTTP answer without trusting the server to be brief or quick.
namespace BoundedResponse {

struct Limits
{
    qint64 bytes;
    std::chrono::milliseconds time;
};

struct Answer
{
    int status = 0;
    QByteArray body;
};

/// Gets the whole answer, whatever its status. A redirect is not followed: it is the answer.
/// Throws a `UserError` when a limit is passed or the exchange fails.
[[nodiscard]] QCoro::Task<Answer> data(QNetworkAccessManager &network, QNetworkRequest request, Limits limits);

}
