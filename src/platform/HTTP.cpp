/*
 * Builds requests and interprets responses; header names are written in lower case here because
 * the map compares them byte by byte.
 */
#include "platform/HTTP.h"

#include "core/JSON.h"

bool isBareAddress(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty() && !url.authority().contains('@') && !url.hasQuery()
           && !url.hasFragment();
}

HTTPRequest::HTTPRequest(QUrl address)
    : url(std::move(address))
{
}

HTTPRequest HTTPRequest::post(QUrl address, QByteArray contentType, QByteArray body)
{
    HTTPRequest request(std::move(address));
    request.method = "POST";
    request.headers["content-type"] = std::move(contentType);
    request.body = std::move(body);
    return request;
}

HTTPRequest HTTPRequest::postJSON(QUrl address, const JSONValue &body)
{
    return post(std::move(address), "application/json", JSON::compact(body));
}

void HTTPRequest::setBearer(const QString &token)
{
    if (!token.isEmpty())
        headers["authorization"] = "Bearer " + token.toUtf8();
}

QByteArray HTTPResponse::mediaType() const
{
    // A missing header gives an empty type, since splitting an empty array still yields one
    // element. "Text/HTML; charset=utf-8" gives "text/html".
    return headers["content-type"].split(';').constFirst().trimmed().toLower();
}
