#pragma once

#include <QByteArray>

/// The public half of an RSA key: two big-endian numbers.
struct RSAPublicKey
{
    QByteArray modulus;
    QByteArray exponent;

    /// Checks a PKCS #1 v1.5 signature over the SHA-256 of the message. False too when the numbers make no key.
    [[nodiscard]] bool hasSigned(const QByteArray &message, const QByteArray &signature) const;
};
