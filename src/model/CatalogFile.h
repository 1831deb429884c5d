#pragma once

#include "core/Bundle.h"
#include "core/JSONValue.h"

/// Strict reading of the catalogues that ship with the program. Unlike a scenario, a catalogue with a
/// missing key or a value of the wrong kind is refused whole, with a `UserError`.
namespace CatalogFile {

[[nodiscard]] JSONValue read(const Bundle &bundle, const QString &name, const QString &messageWhenAbsent);

[[nodiscard]] JSONObject object(const JSONValue &value);
[[nodiscard]] JSONArray array(const JSONValue &value);
[[nodiscard]] QString text(const JSONValue &value);

/// Refuses the catalogue unless the condition holds, for a fault that the kinds of its values do not show.
void require(bool condition);

/// Nothing for null, which is also how an absent key reads.
[[nodiscard]] std::optional<QString> optionalText(const JSONValue &value);

/// An array, each element of which goes through `decode`.
template <typename Decode>
[[nodiscard]] auto list(const JSONValue &value, Decode decode)
{
    QList<std::invoke_result_t<Decode, const JSONValue &>> decoded;
    for (const JSONValue &element : array(value))
        decoded.append(decode(element));
    return decoded;
}

}
