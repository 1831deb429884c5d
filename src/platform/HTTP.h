#pragma once

#include "core/JSONValue.h"

#include <QMap>
#include <QSslCertificate>
#include <QUrl>

#include <chrono>
#include <functional>

/// By lower-case name.
using HTTPHeaders = QMap<QByteArray, QByteArray>;

/// Whether the address names a host and at most a port and a path: no user, password, query or fragment.
[[nodiscard]] bool isBareAddress(const QUrl &url);

struct HTTPRequest
{
    explicit HTTPRequest(QUrl address = {});

    [[nodiscard]] static HTTPRequest post(QUrl address, QByteArray contentType, QByteArray body);
    [[nodiscard]] static HTTPRequest postJSON(QUrl address, const JSONValue &body);

    /// An empty token sets no header.
    void setBearer(const QString &token);

    QByteArray method = "GET";
    QUrl url;
    HTTPHeaders headers;
    QByteArray body;
    /// How long the exchange may make no progress.
    std::chrono::milliseconds idleTimeout = std::chrono::seconds(60);
    /// How long it may last in all.
    std::chrono::milliseconds totalTimeout = std::chrono::minutes(30);
};

struct HTTPResponse
{
    [[nodiscard]] bool isSuccess() const { return status >= 200 && status <= 299; }

    /// The content type in lower case, without its parameters.
    [[nodiscard]] QByteArray mediaType() const;

    [[nodiscard]] bool isEventStream() const { return headers["content-type"].toLower().contains("text/event-stream"); }

    int status = 0;
    HTTPHeaders headers;
    QByteArray body;
};

/// How requests reach their servers. As it comes, it is the real network.
struct SessionConfiguration
{
    /// The address to connect to in place of the one asked for, which the "host" header still names.
    std::function<QUrl(QUrl)> route;
    /// Authorities trusted besides the system's, for a server whose certificate they sign. Verification stays on.
    QList<QSslCertificate> trustedCertificates;
};
