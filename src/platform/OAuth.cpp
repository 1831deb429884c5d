/*
 * Produces the random and hashed values of a sign-in, and converts parameters to and from
 * percent-encoded text, without keeping any state.
 */
#include "platform/OAuth.h"

#include "platform/Base64URL.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <array>

namespace {

QByteArray escaped(const QString &text)
{
    // The listed characters stay as they are. "&", "=", "+", "#" and "%" are not among them, so
    // "a+b" becomes "a%2Bb" and a value cannot split its item.
    return QUrl::toPercentEncoding(text, "!$'()*,;:/?@");
}

QString unescaped(const QString &text)
{
    return QUrl::fromPercentEncoding(text.toUtf8());
}

}

QString OAuth::randomValue()
{
    std::array<quint32, 8> words{};
    QRandomGenerator::system()->generate(words.begin(), words.end());
    return Base64URL::encode({reinterpret_cast<const char *>(words.data()), sizeof words});
}

QString OAuth::challenge(const QString &verifier)
{
    // The hash covers the verifier's text, not the random bytes that the text encodes.
    return Base64URL::encode(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256));
}

QByteArray OAuth::encoded(const Parameters &parameters)
{
    QByteArrayList items;
    for (const auto &[name, value] : parameters)
        items << escaped(name) + '=' + escaped(value);
    return items.join('&');
}

QByteArray OAuth::formEncoded(const Parameters &parameters)
{
    QByteArrayList items;
    for (const auto &[name, value] : parameters)
        items << QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    return items.join('&');
}

std::optional<OAuth::ReceivedParameters> OAuth::parameters(const QUrl &url)
{
    ReceivedParameters received;
    // The query is split while still encoded: "a=1%262" is one item with the value "1&2".
    for (const QString &item : url.query(QUrl::FullyEncoded).split('&', Qt::SkipEmptyParts)) {
        const QString name = unescaped(item.section('=', 0, 0));
        // Names are compared once decoded, so "st%61te" repeats "state".
        if (received.contains(name))
            return std::nullopt;
        // Only the first "=" separates: "a=b=c" gives "b=c", "a=" an empty value, and "a" none.
        received[name] = item.contains('=') ? std::optional(unescaped(item.section('=', 1))) : std::nullopt;
    }
    return received;
}

bool OAuth::returnsTo(const QUrl &callback, const QUrl &redirectURI)
{
    return callback.hasQuery() && callback.adjusted(QUrl::RemoveQuery) == redirectURI;
}
