#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <concepts>
#include <variant>

/// Writes XML as UTF-8, without white space between elements.
namespace Xml {

struct Attribute
{
    Attribute(const char *name, QString value);
    Attribute(const char *name, const char *value); ///< A text that lives as long as the program.
    Attribute(const char *name, int value);

    const char *name;
    std::variant<QString, const char *, int> value;
};

using Attributes = QList<Attribute>;

/// What writes some content in place: it is only called, never kept.
class Content
{
public:
    template <typename Writing>
    requires std::invocable<const Writing &>
    Content(const Writing &writing) // NOLINT(google-explicit-constructor): a lambda stands for its content.
        : m_writing(&writing)
        , m_call([](const void *any) { (*static_cast<const Writing *>(any))(); })
    {
    }

    void operator()() const { m_call(m_writing); }

private:
    const void *m_writing;
    void (*m_call)(const void *);
};

/// Writes nothing.
inline constexpr auto nothing = [] {};

/// Appends to one growing buffer: the text is escaped, and the attributes written, where they go, so that no piece
/// of a large document is built on its own to be copied.
class Writer
{
public:
    /// Appends to `bytes`, which must outlive the writer.
    explicit Writer(QByteArray &bytes);

    void open(const char *name, std::initializer_list<Attribute> attributes = {});
    void open(const char *name, const Attributes &attributes);
    void close(const char *name);
    void empty(const char *name, std::initializer_list<Attribute> attributes = {});
    void empty(const char *name, const Attributes &attributes);

    /// Plain text, without the characters that XML has no place for.
    void text(QStringView text);

    /// XML already.
    void markup(QByteArrayView xml);

    void element(const char *name, std::initializer_list<Attribute> attributes, const Content &content);
    void element(const char *name, const Content &content);

    /// The element is left out when its content writes nothing.
    void elementUnlessEmpty(const char *name, const Content &content);

    /// Of all that the buffer holds.
    [[nodiscard]] qsizetype size() const { return m_bytes.size(); }

private:
    void start(const char *name, const Attribute *first, const Attribute *last);
    void value(const Attribute &attribute);
    void put(QByteArrayView piece);
    /// A name between two marks, in one step.
    void put(QByteArrayView before, QByteArrayView name, QByteArrayView after);
    /// Makes room for at least this many more bytes, growing the buffer by half at least.
    char *room(qsizetype more);

    QByteArray &m_bytes;
};

/// Plain text made fit for an element or an attribute, without the characters that XML has no place for.
[[nodiscard]] QString escaped(QStringView text);

}
