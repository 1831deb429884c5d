#pragma once

#include "core/JSONValue.h"

/// The one reader and writer of JSON text. QJsonDocument is too forgiving: it reads "\sqrt" as "sqrt".
namespace JSON {

/// Far deeper than any real document, and shallow enough for every recursive walk of a value.
constexpr int maximumDepth = 256;

/// More than the largest scenario holds. A value can take two bytes of text and a hundred of memory.
constexpr int maximumValues = 2'000'000;

/// Reads standard JSON in UTF-8, and nothing more. Throws a `UserError`.
[[nodiscard]] JSONValue parse(QByteArrayView bytes);

/// Like `parse`, but what is not JSON reads as null.
[[nodiscard]] JSONValue parseOrNull(QByteArrayView bytes);

/// Indented, keys sorted, slashes and accents as they are. Throws a `UserError` for a number that is not finite.
[[nodiscard]] QByteArray pretty(const JSONValue &value);

/// Like `pretty`, without any white space.
[[nodiscard]] QByteArray compact(const JSONValue &value);

}
