#pragma once

#include <QByteArray>

#include <optional>

/// Base64 in the alphabet that is safe in addresses, without padding (RFC 4648, section 5).
namespace Base64URL {

[[nodiscard]] QByteArray encode(const QByteArray &bytes);

/// Nothing when a character or the length is wrong.
[[nodiscard]] std::optional<QByteArray> decode(QByteArray text);

}
