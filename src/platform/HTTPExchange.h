#pragma once

#include "platform/HTTP.h"
#include "platform/TransportError.h"
#include "platform/Wakeup.h"

#include <QTimer>

#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

/// One request on a connection of its own, and its answer as it arrives. It keeps no cookie, follows no
/// redirect (which is then the answer), and sends a body only once. Destroying it hangs up.
/// Waiting throws a `TransportError` or a `CancellationError`; the status is the caller's to judge.
class HTTPExchange
{
public:
    HTTPExchange(const HTTPRequest &request, const SessionConfiguration &session, std::stop_token stop);
    Q_DISABLE_COPY_MOVE(HTTPExchange)
    ~HTTPExchange();

    /// The status and the headers, without the body.
    [[nodiscard]] QCoro::Task<HTTPResponse> head();

    /// The next bytes of the body; none at its end.
    [[nodiscard]] QCoro::Task<QByteArray> read();

    /// The rest of the body, cut at `count` bytes.
    [[nodiscard]] QCoro::Task<QByteArray> readAtMost(qint64 count);

private:
    void watch(const HTTPRequest &request);
    void checkFailure() const;

    std::stop_token m_stop;
    Wakeup m_progress;
    QTimer m_idleTimer;
    QTimer m_totalTimer;
    bool m_hasTimedOut = false;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QNetworkReply *m_reply;
};
