#pragma once

#include <QList>
#include <QUrl>

#include <optional>

/// What every sign-in through the browser needs: unguessable values, PKCE, and parameters in addresses and forms.
namespace OAuth {

using Parameters = QList<std::pair<QString, QString>>;

/// A parameter written without "=" has no value.
using ReceivedParameters = QHash<QString, std::optional<QString>>;

/// 32 secure random bytes as 43 characters: a state, a nonce or a code verifier.
[[nodiscard]] QString randomValue();

/// The S256 challenge of a code verifier (RFC 7636).
[[nodiscard]] QString challenge(const QString &verifier);

/// The parameters in the given order, for a query or the body of a form. QUrlQuery would leave "+" as it is,
/// which a server reads as a space.
[[nodiscard]] QByteArray encoded(const Parameters &parameters);

/// Like `encoded`, escaping every character but ASCII letters, digits and "-._~", as the strictest form readers ask.
[[nodiscard]] QByteArray formEncoded(const Parameters &parameters);

/// The decoded query of an address; nothing when a name occurs twice.
[[nodiscard]] std::optional<ReceivedParameters> parameters(const QUrl &url);

/// True when `callback` is `redirectURI` with a query, and no fragment.
[[nodiscard]] bool returnsTo(const QUrl &callback, const QUrl &redirectURI);

}
