#pragma once

#include "platform/Wakeup.h"

#include <QTcpServer>
#include <QTimer>
#include <QUrl>

/// Catches the browser's redirect at the end of one sign-in, on a port of the loopback address. It accepts
/// one callback and leaves its parameters to the caller. Destroying it closes everything.
class OAuthLoopback : public QObject
{
    Q_OBJECT

public:
    struct Timeouts
    {
        std::chrono::milliseconds signIn = std::chrono::minutes(10);
        std::chrono::milliseconds connection = std::chrono::seconds(10);
    };

    OAuthLoopback();
    explicit OAuthLoopback(Timeouts timeouts);
    ~OAuthLoopback() override;

    /// Starts listening, and the time limit with it. Returns the redirect URI, or throws a `UserError`.
    [[nodiscard]] QUrl start();

    /// The address that the browser came back to, even before this call; or the error that stopped the receiver.
    [[nodiscard]] QCoro::Task<QUrl> waitForCallback(std::stop_token stopToken = {});

    /// Closes the port and its connections. A callback that was already accepted stands.
    void stop(std::exception_ptr error = std::make_exception_ptr(CancellationError()));

private:
    void receive(QTcpSocket *connection);
    void read(QTcpSocket *connection);
    void handle(const QString &head, QTcpSocket *connection);
    void drop(QTcpSocket *connection);
    [[nodiscard]] std::optional<QUrl> callbackIn(const QString &head) const;
    [[nodiscard]] bool isDecided() const { return m_callback || m_failure; }

    Timeouts m_timeouts;
    QTcpServer m_listener;
    QTimer m_expiry;
    QList<QTcpSocket *> m_connections;
    QString m_origin;
    std::optional<QUrl> m_callback;
    std::exception_ptr m_failure;
    Wakeup m_decided;
};
