#include "platform/BoundedResponse.h"

#include "core/UserError.h"

#include <QCoroSignal>
#include <QNetworkReply>
#include <QTimer>

namespace {

/// Errors from 200 up only restate the HTTP status, which is the caller's to judge.
bool isTransportError(QNetworkReply::NetworkError error)
{
    return (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied)
           || error == QNetworkReply::ProtocolUnknownError || error == QNetworkReply::ProtocolFailure;
}

QString messageFor(QNetworkReply::NetworkError error)
{
    if (error == QNetworkReply::SslHandshakeFailedError)
        return "La connexion sécurisée au serveur n’a pas pu être vérifiée.";
    return "Le serveur est injoignable. Vérifiez votre connexion.";
}

}

QCoro::Task<BoundedResponse::Answer> BoundedResponse::data(QNetworkAccessManager &network, QNetworkRequest request,
                                                           Limits limits)
{
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    const QScopedPointer<QNetworkReply, QScopedPointerDeleteLater> reply(network.get(request));
    Answer answer;
    QString refusal;
    const auto refuse = [&](const QString &message) {
        refusal = message;
        reply->abort();
    };

    // Qt's own time-out would be reported as a cancellation.
    QTimer deadline;
    deadline.callOnTimeout([&] { refuse("Le serveur met trop de temps à répondre."); });
    deadline.start(limits.time);
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &deadline, [&] {
        answer.body += reply->readAll();
        if (std::max(answer.body.size(), reply->header(QNetworkRequest::ContentLengthHeader).toLongLong())
            > limits.bytes)
            refuse("La réponse du serveur est trop volumineuse.");
    });
    co_await qCoro(reply.get(), &QNetworkReply::finished);

    if (!refusal.isEmpty())
        throw UserError(refusal);
    if (isTransportError(reply->error()))
        throw UserError(messageFor(reply->error()));
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    co_return answer;
}
