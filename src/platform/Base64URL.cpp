/*
 * Relies on Qt's Base64 codec, and restores the standard alphabet and the padding before decoding.
 */
#include "platform/Base64URL.h"

QByteArray Base64URL::encode(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

std::optional<QByteArray> Base64URL::decode(QByteArray text)
{
    text.replace('-', '+').replace('_', '/');
    // Five characters would get three signs, more than Base64 allows, and are refused.
    while (text.size() % 4 != 0)
        text += '=';
    const auto result = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    return result ? std::optional(result.decoded) : std::nullopt;
}
