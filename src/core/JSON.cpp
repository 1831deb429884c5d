/*
 * Turns JSON bytes into a `JSONValue` tree and such a tree back into bytes. For reading,
 * `nlohmann::json::sax_parse` sends events to a `Builder`, which keeps unfinished values in one
 * flat list and folds the tail of that list into a container each time one closes. For writing, a
 * `Writer` walks the tree recursively and appends to one byte buffer. Malformed text, exceeded
 * limits and numbers that JSON cannot spell all leave as a `UserError`, so no partial result
 * reaches a caller.
 */
#include "core/JSON.h"

#include "core/UserError.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <unordered_map>

namespace {

/// Builds a value from the parser's events. The method names are nlohmann's.
// NOLINTBEGIN(readability-identifier-naming)
class Builder
{
public:
    explicit Builder(QByteArrayView source)
        : m_source(source)
    {
    }

    // Needs a completed parse: the first slot is then the root, and the list is empty before any
    // event.
    [[nodiscard]] JSONValue result() const { return m_pending.front().value; }

    bool null() { return add(nullptr); }
    bool boolean(bool flag) { return add(flag); }
    // All numbers become doubles, so whole numbers beyond 2^53 may be rounded: 9007199254740993 is
    // kept as 9007199254740992.
    bool number_integer(std::int64_t number) { return add(double(number)); }
    bool number_unsigned(std::uint64_t number) { return add(double(number)); }
    bool number_float(double number, const std::string &) { return add(number); }
    bool string(const std::string &text) { return add(decoded(text)); }
    bool binary(const nlohmann::json::binary_t &) { return false; }
    bool start_object(std::size_t) { return open(); }
    bool start_array(std::size_t) { return open(); }

    bool key(const std::string &text)
    {
        // The same few keys come back in every record: they share one copy.
        const auto [known, isNew] = m_keys.try_emplace(text);
        if (isNew)
            known->second = decoded(text);
        // Waits here for the next `add`, which moves it into the member. For a nested container
        // that is the `add` inside `open`, before any inner key arrives.
        m_key = known->second;
        return true;
    }

    bool end_object()
    {
        // The members are moved out before `close` erases their emptied slots. Duplicate keys are
        // settled by `fromMembers`: {"a":1,"a":2} keeps 2.
        return close(JSONObject::fromMembers({std::move_iterator(innermost()), std::move_iterator(m_pending.end())}));
    }

    bool end_array()
    {
        JSONArray array;
        array.reserve(m_pending.end() - innermost());
        for (auto element = innermost(); element != m_pending.end(); ++element)
            array.append(std::move(element->value));
        return close(std::move(array));
    }

    // Throws instead of returning false, so `sax_parse` never resumes after an error. `parse` also
    // calls it directly, with the same one-based position.
    bool parse_error(std::size_t position, const std::string &, const std::exception &)
    {
        // The position counts the offending byte, which may itself be a line break.
        const QByteArrayView read = m_source.first(std::clamp<qsizetype>(qsizetype(position) - 1, 0, m_source.size()));
        throw UserError(QString("Le texte n’est pas du JSON valide (ligne %1).").arg(read.count('\n') + 1));
    }

private:
    static QString decoded(const std::string &text)
    {
        // fromUtf8 would take a leading U+FEFF for a byte-order mark and drop it.
        const QString result = QString::fromUtf8(text.data(), qsizetype(text.size()));
        return text.starts_with("\xEF\xBB\xBF") ? QChar(QChar::ByteOrderMark) + result : result;
    }

    bool add(JSONValue value)
    {
        // Containers count as well as scalars, and the count never goes down when one closes: the
        // limit is for the whole text.
        if (++m_valueCount > JSON::maximumValues)
            throw UserError("Le texte JSON contient trop d’éléments.");
        m_pending.push_back({std::move(m_key), std::move(value)});
        return true;
    }

    bool open()
    {
        // Checked before the new container is added: 256 may be open at once, and the 257th
        // throws.
        if (m_starts.size() >= JSON::maximumDepth)
            throw UserError("Le texte JSON contient trop de niveaux imbriqués.");
        // The null holds the container's place, and takes its key, until `close` puts the real
        // value there. The start is noted afterwards, so that it points just past this slot.
        add(nullptr);
        m_starts.push_back(std::ssize(m_pending));
        return true;
    }

    std::vector<JSONMember>::iterator innermost() { return m_pending.begin() + m_starts.back(); }

    // `container` must already own its content, as the slots are erased here. The erasure needs
    // the start that the next step pops, and only once the content is gone is the last slot the
    // container's own.
    bool close(JSONValue container)
    {
        m_pending.erase(innermost(), m_pending.end());
        m_starts.pop_back();
        m_pending.back().value = std::move(container);
        return true;
    }

    QByteArrayView m_source;
    // For {"a":[1,2]}, the root is slot 0, "a" slot 1, and the numbers slots 2 and 3. Closing the
    // array erases 2 and 3 and fills slot 1; closing the object erases 1 and fills slot 0.
    std::vector<JSONMember> m_pending; ///< Each open container's slot, followed by its content so far.
    // Indexes rather than iterators, which would dangle when `m_pending` grows.
    std::vector<qsizetype> m_starts;   ///< Where the content of each open container begins.
    std::unordered_map<std::string, QString> m_keys;
    QString m_key;
    int m_valueCount = 0;
};
// NOLINTEND(readability-identifier-naming)

class Writer
{
public:
    enum Style { Compact, Indented };

    static QByteArray write(const JSONValue &value, Style style)
    {
        Writer writer(style);
        writer.value(value);
        return writer.m_bytes;
    }

private:
    explicit Writer(Style style)
        : m_style(style)
    {
    }

    // Recurses through `container`, so the stack grows with the nesting of the value.
    void value(const JSONValue &value)
    {
        switch (value.kind()) {
        case JSONValue::Kind::Object:
            return container('{', value.toObject(), '}');
        case JSONValue::Kind::Array:
            return container('[', value.toArray(), ']');
        case JSONValue::Kind::String:
            return string(value.toString());
        case JSONValue::Kind::Number:
            return number(value.toNumber());
        case JSONValue::Kind::Bool:
            m_bytes += value.isTrue() ? "true" : "false";
            return;
        case JSONValue::Kind::Null:
            m_bytes += "null";
            return;
        }
    }

    // This overload lets `container` write object members and array elements with the same loop.
    void value(const JSONMember &member)
    {
        string(member.key);
        m_bytes += m_style == Indented ? ": " : ":";
        value(member.value);
    }

    void container(char opening, const auto &elements, char closing)
    {
        m_bytes += opening;
        ++m_depth;
        // The exchange yields nothing before the first element and a comma before each later one,
        // so none trails.
        const char *separator = "";
        for (const auto &element : elements) {
            m_bytes += std::exchange(separator, ",");
            newLine();
            value(element);
        }
        // The depth drops before the last line break, to align the closing bracket with the line
        // that opened it. An empty container gets no break and stays "[]" or "{}".
        --m_depth;
        if (!elements.isEmpty())
            newLine();
        m_bytes += closing;
    }

    void newLine()
    {
        if (m_style == Indented)
            m_bytes.append('\n').append(2 * m_depth, ' ');
    }

    void string(const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        // The cast matters where `char` is signed: the bytes of an accented letter would be
        // negative, and pass for control characters.
        const auto needsEscape = [](char byte) { return byte == '"' || byte == '\\' || uchar(byte) < ' '; };
        m_bytes += '"';
        // Copies each run of ordinary bytes whole. After an escape, `rest` stands on the escaped
        // byte and the loop's increment steps over it; if that was the last byte, the next run is
        // empty and ends the loop.
        for (const char *rest = utf8.begin();; ++rest) {
            const char *special = std::find_if(rest, utf8.end(), needsEscape);
            m_bytes.append(rest, special - rest);
            if (special == utf8.end())
                break;
            escape(*special);
            rest = special;
        }
        m_bytes += '"';
    }

    void escape(char byte)
    {
        constexpr std::string_view named = "\"\\\n\r\t";
        constexpr std::string_view names = "\"\\nrt";
        constexpr std::string_view hexDigits = "0123456789abcdef";
        if (const std::size_t index = named.find(byte); index != std::string_view::npos)
            m_bytes.append('\\').append(names[index]);
        else
            m_bytes.append("\\u00").append(hexDigits[byte / 16]).append(hexDigits[byte % 16]);
    }

    void number(double number)
    {
        if (!std::isfinite(number))
            throw UserError("Un nombre du document ne peut pas être écrit en JSON.");
        // The shortest spelling of 100000 is 1e+05, which is no way to write a duration.
        constexpr double largestPlainNumber = 1e15;
        // The bound also keeps the plain spelling within the buffer, since 1e300 would take 301
        // digits. So 100000 is written in full, 0.1 in its shortest form, and 1e20 as 1e+20.
        const bool isPlain = number == std::trunc(number) && std::abs(number) <= largestPlainNumber;
        std::array<char, 32> digits{};
        const auto written = isPlain ? std::to_chars(digits.begin(), digits.end(), number, std::chars_format::fixed)
                                     : std::to_chars(digits.begin(), digits.end(), number);
        m_bytes.append(digits.data(), written.ptr - digits.data());
    }

    Style m_style;
    qsizetype m_depth = 0;
    QByteArray m_bytes;
};

}

// A NUL at index 5 is reported as position 6, so that the line is counted over the five bytes
// before it.
JSONValue JSON::parse(QByteArrayView bytes)
{
    Builder builder(bytes);
    // The parser would take a NUL for the end of the text, and accept whatever follows it.
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
        builder.parse_error(nul + 1, {}, {});
    nlohmann::json::sax_parse(bytes.begin(), bytes.end(), &builder);
    return builder.result();
}

// Text beyond the size or depth limit reads as null too, and a valid `null` cannot be told from a
// failure. Exceptions other than `UserError` pass through.
JSONValue JSON::parseOrNull(QByteArrayView bytes)
{
    try {
        return parse(bytes);
    } catch (const UserError &) {
        return {};
    }
}

QByteArray JSON::pretty(const JSONValue &value)
{
    return Writer::write(value, Writer::Indented);
}

QByteArray JSON::compact(const JSONValue &value)
{
    return Writer::write(value, Writer::Compact);
}
