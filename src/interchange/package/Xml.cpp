/*
 * Writes XML as UTF-8 directly at the end of a caller's byte array. Tags are copied by `put`,
 * while text and attribute values are escaped, and both obtain their space from `room`. The writer
 * does not remember which elements are open, so whoever calls `open` must call `close` with the
 * same name; the `element` functions do this themselves.
 */
#include "interchange/package/Xml.h"

#include <charconv>
#include <cstring>

namespace {

/// What one unit of text may become at most: "&quot;".
constexpr qsizetype longestEscape = 6;

// Tells whether XML 1.0 may hold this unit, since one forbidden character makes a whole file
// unreadable to a parser. A surrogate passes only beside its other half: D83D followed by DE00 is
// kept, D83D alone is not.
bool isAllowed(QStringView text, qsizetype index)
{
    const QChar unit = text[index];
    if (unit.isHighSurrogate())
        return index + 1 < text.size() && text[index + 1].isLowSurrogate();
    if (unit.isLowSurrogate())
        return index > 0 && text[index - 1].isHighSurrogate();
    if (unit < u' ')
        return unit == u'\t' || unit == u'\n' || unit == u'\r';
    return unit.unicode() != 0xFFFE && unit.unicode() != 0xFFFF;
}

/// The entity of a character that markup gives a meaning to, or nothing.
const char *entity(char32_t character)
{
    // The apostrophe needs no entity, because attribute values are written between double quotes.
    switch (character) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    default:
        return nullptr;
    }
}

char *appendEntity(char *out, const char *escape)
{
    const size_t length = std::strlen(escape);
    std::memcpy(out, escape, length);
    return out + length;
}

// Writes one to four bytes and returns the place after them. "é", U+00E9, takes the second branch:
// E9 >> 6 is 3, giving C3, and the low six bits, 29, give A9. The caller must have made room.
char *appendUtf8(char *out, char32_t character)
{
    if (character < 0x80) {
        *out++ = char(character);
    } else if (character < 0x800) {
        *out++ = char(0xC0 | (character >> 6));
        *out++ = char(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        *out++ = char(0xE0 | (character >> 12));
        *out++ = char(0x80 | ((character >> 6) & 0x3F));
        *out++ = char(0x80 | (character & 0x3F));
    } else {
        *out++ = char(0xF0 | (character >> 18));
        *out++ = char(0x80 | ((character >> 12) & 0x3F));
        *out++ = char(0x80 | ((character >> 6) & 0x3F));
        *out++ = char(0x80 | (character & 0x3F));
    }
    return out;
}

}

Xml::Attribute::Attribute(const char *name, QString value)
    : name(name)
    , value(std::move(value))
{
}

// Holds the pointer, not a copy of the text, so the characters must live until the attribute is
// written.
Xml::Attribute::Attribute(const char *name, const char *value)
    : name(name)
    , value(value)
{
}

Xml::Attribute::Attribute(const char *name, int value)
    : name(name)
    , value(value)
{
}

// Keeps a reference to the array, which must outlive the writer. What it already holds stays in
// front.
Xml::Writer::Writer(QByteArray &bytes)
    : m_bytes(bytes)
{
}

void Xml::Writer::open(const char *name, std::initializer_list<Attribute> attributes)
{
    start(name, attributes.begin(), attributes.end());
    put(">");
}

void Xml::Writer::open(const char *name, const Attributes &attributes)
{
    start(name, attributes.constData(), attributes.constData() + attributes.size());
    put(">");
}

void Xml::Writer::close(const char *name)
{
    put("</", name, ">");
}

void Xml::Writer::empty(const char *name, std::initializer_list<Attribute> attributes)
{
    start(name, attributes.begin(), attributes.end());
    put("/>");
}

void Xml::Writer::empty(const char *name, const Attributes &attributes)
{
    start(name, attributes.constData(), attributes.constData() + attributes.size());
    put("/>");
}

// Makes room once for the worst case, so the loop can write without testing for space, then cuts
// off the rest. "a<b" gets 18 bytes and uses 6, as "a&lt;b". Forbidden units are dropped silently.
void Xml::Writer::text(QStringView text)
{
    const qsizetype start = m_bytes.size();
    char *const first = room(text.size() * longestEscape);
    char *out = first;
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (!isAllowed(text, index))
            continue;
        char32_t character = text[index].unicode();
        if (QChar::isHighSurrogate(character)) {
            // `isAllowed` has already found the low half after this one, so the next index is
            // within the text.
            ++index;
            character = QChar::surrogateToUcs4(text[index - 1], text[index]);
        }
        const char *escape = entity(character);
        out = escape ? appendEntity(out, escape) : appendUtf8(out, character);
    }
    m_bytes.resize(start + (out - first));
}

// Copies without escaping or checking, so the caller must pass well-formed UTF-8 markup.
void Xml::Writer::markup(QByteArrayView xml)
{
    m_bytes.append(xml);
}

void Xml::Writer::element(const char *name, std::initializer_list<Attribute> attributes, const Content &content)
{
    open(name, attributes);
    content();
    close(name);
}

void Xml::Writer::element(const char *name, const Content &content)
{
    element(name, {}, content);
}

// Writes the opening tag first and takes it back if the content added no byte. Nested calls that
// vanish leave nothing, so their parent vanishes too, whereas an empty child tag counts as
// content.
void Xml::Writer::elementUnlessEmpty(const char *name, const Content &content)
{
    const qsizetype before = m_bytes.size();
    open(name);
    const qsizetype opened = m_bytes.size();
    content();
    if (m_bytes.size() == opened)
        m_bytes.truncate(before);
    else
        close(name);
}

// Leaves the tag unfinished: the caller adds ">" or "/>".
void Xml::Writer::start(const char *name, const Attribute *first, const Attribute *last)
{
    put("<", name, "");
    for (const Attribute *attribute = first; attribute != last; ++attribute) {
        put(" ", attribute->name, "=\"");
        value(*attribute);
        put("\"");
    }
}

void Xml::Writer::value(const Attribute &attribute)
{
    if (const auto *number = std::get_if<int>(&attribute.value)) {
        // Enough for the longest int, -2147483648, which has 11 characters.
        constexpr qsizetype longestNumber = 12;
        const qsizetype start = m_bytes.size();
        char *const first = room(longestNumber);
        m_bytes.resize(start + (std::to_chars(first, first + longestNumber, *number).ptr - first));
    } else if (const auto *literal = std::get_if<const char *>(&attribute.value)) {
        // Bytes other than the four escaped characters are copied as they are, so the literal must
        // already be UTF-8 and free of characters that XML forbids.
        for (const char *character = *literal; *character; ++character) {
            if (const char *escape = entity(char32_t(*character)))
                put(escape);
            else
                put({character, 1});
        }
    } else {
        text(std::get<QString>(attribute.value));
    }
}

// The piece must not point into the array being written, because `room` may move that array before
// the copy.
void Xml::Writer::put(QByteArrayView piece)
{
    std::memcpy(room(piece.size()), piece.data(), piece.size());
}

void Xml::Writer::put(QByteArrayView before, QByteArrayView name, QByteArrayView after)
{
    char *out = room(before.size() + name.size() + after.size());
    out = std::copy(before.begin(), before.end(), out);
    out = std::copy(name.begin(), name.end(), out);
    std::copy(after.begin(), after.end(), out);
}

// Lengthens the array and returns the start of the new bytes, which the caller must fill or cut
// off. The pointer holds only until the array next grows.
char *Xml::Writer::room(qsizetype more)
{
    const qsizetype size = m_bytes.size();
    // Growing by at least half keeps many small writes from reallocating each time: a full array
    // of 1000 bytes that needs 10 more reserves 1500, not 1010.
    if (m_bytes.capacity() - size < more)
        m_bytes.reserve(std::max(size + more, size + size / 2));
    m_bytes.resize(size + more);
    return m_bytes.data() + size;
}

// Gives the same result as `text`, so characters that XML forbids are missing from it as well.
QString Xml::escaped(QStringView text)
{
    QByteArray bytes;
    Writer(bytes).text(text);
    return QString::fromUtf8(bytes);
}
