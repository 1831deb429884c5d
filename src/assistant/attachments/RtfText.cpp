#include "assistant/attachments/DocumentText.h"
#include "model/ScenarioError.h"

#include <unicode/ucnv.h>

#include <charconv>
#include <map>
#include <set>

namespace {

constexpr size_t maximumDepth = 1000;
constexpr int westernCodePage = 1252;

/// The groups that hold something else than the text of the document.
const std::set<std::string_view> hiddenGroups{
    "colortbl", "fldinst", "fonttbl", "footer", "footerf", "footerl", "footerr",    "footnote", "header",
    "headerf",  "headerl", "headerr", "info",   "pict",    "shprslt", "stylesheet", "sp",       "nonesttables",
};

/// The controls that stand for one character.
const std::map<std::string_view, char16_t> characters{
    {"par", u'\n'},      {"line", u'\n'},     {"page", u'\n'},  {"sect", u'\n'},   {"row", u'\n'},
    {"nestrow", u'\n'},  {"\n", u'\n'},       {"\r", u'\n'},    {"tab", u'\t'},    {"cell", u'\t'},
    {"nestcell", u'\t'}, {"~", u'\u00A0'},    {"_", u'\u2011'}, {"emspace", u' '}, {"enspace", u' '},
    {"emdash", u'—'},    {"endash", u'–'},    {"bullet", u'•'}, {"lquote", u'‘'},  {"rquote", u'’'},
    {"ldblquote", u'“'}, {"rdblquote", u'”'},
};

/// The code page of each character set that a font may name. Any other font uses that of the document.
const QHash<int, int> codePages{
    {77, 10000}, {128, 932},  {129, 949},  {134, 936},  {136, 950},  {161, 1253}, {162, 1254},
    {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250},
};

ScenarioError unreadable()
{
    return ScenarioError::invalid("Document RTF illisible.");
}

QString decoded(const QByteArray &bytes, int codePage)
{
    if (std::ranges::all_of(bytes, [](uchar byte) { return byte < 0x80; }))
        return QString::fromLatin1(bytes);
    UErrorCode status = U_ZERO_ERROR;
    const icu::LocalUConverterPointer converter(ucnv_open("windows-" + QByteArray::number(codePage), &status));
    if (U_FAILURE(status))
        return QString::fromLatin1(bytes);
    QString text(bytes.size(), Qt::Uninitialized);
    text.truncate(ucnv_toUChars(converter.getAlias(), reinterpret_cast<UChar *>(text.data()), int(text.size()),
                                bytes.constData(), int(bytes.size()), &status));
    return text;
}

/// Reads the groups, controls and bytes that follow the opening brace of a document, up to its closing one.
class RtfReader
{
public:
    explicit RtfReader(std::string_view source)
        : m_rest(source)
    {
    }

    QString read()
    {
        while (!m_groups.empty()) {
            const char byte = take(1).front();
            if (byte == '{' || byte == '}')
                brace(byte);
            else if (byte == '\\')
                escape();
            else if (byte != '\r' && byte != '\n' && byte != '\0')
                addByte(byte);
        }
        return m_text;
    }

private:
    /// What a group inherits from the one around it, and may change until its end.
    struct Group
    {
        bool isHidden = false;
        int font = 0;
        int substituteLength = 1; ///< How many characters follow a Unicode one for the sake of older readers.
    };

    Group &group() { return m_groups.back(); }

    std::string_view take(size_t count)
    {
        if (count > m_rest.size())
            throw unreadable();
        return std::exchange(m_rest, m_rest.substr(count)).substr(0, count);
    }

    void brace(char which)
    {
        flush();
        m_substitutesLeft = 0;
        if (which == '}')
            m_groups.pop_back();
        else if (m_groups.size() < maximumDepth)
            m_groups.push_back(group());
        else
            throw unreadable();
    }

    void escape()
    {
        const auto isLetter = [](uchar byte) { return byte < 0x80 && QChar::isLetter(byte); };
        const size_t letters = std::ranges::find_if_not(m_rest, isLetter) - m_rest.begin();
        const std::string_view name = take(std::max<size_t>(letters, 1));
        if (name == "'")
            addByte(hexadecimalByte());
        else if (name == "\\" || name == "{" || name == "}")
            addByte(name.front());
        else
            control(name, letters > 0 ? parameter() : 0);
    }

    char hexadecimalByte()
    {
        const std::string_view digits = take(2);
        uchar byte = 0;
        if (std::from_chars(digits.begin(), digits.end(), byte, 16).ptr != digits.end())
            throw unreadable();
        return char(byte);
    }

    /// The number after a control word, or 0. The space that ends the word is no text.
    int parameter()
    {
        int number = 0;
        take(std::from_chars(m_rest.begin(), m_rest.end(), number).ptr - m_rest.begin());
        if (m_rest.starts_with(' '))
            take(1);
        return number;
    }

    void control(std::string_view name, int number)
    {
        flush();
        if (const auto character = characters.find(name); character != characters.end())
            addCharacter(character->second);
        else if (name == "u")
            addUnicode(char16_t(number));
        else if (name == "bin")
            take(size_t(std::max(number, 0)));
        else if (hiddenGroups.contains(name) || (name == "*" && !m_rest.starts_with("\\shpinst")))
            group().isHidden = true; // A star marks what a reader may ignore, but a shape can be a text box.
        else
            setEncoding(name, number);
    }

    void setEncoding(std::string_view name, int number)
    {
        if (name == "uc")
            group().substituteLength = number;
        else if (name == "f")
            group().font = number;
        else if (name == "plain")
            group().font = m_defaultFont;
        else if (name == "deff")
            group().font = m_defaultFont = number;
        else if (name == "ansicpg")
            m_codePage = number;
        else if (name == "fcharset" && codePages.contains(number))
            m_fontCodePages.insert(group().font, codePages[number]);
    }

    /// Whether the character just read belongs to the text.
    bool admit()
    {
        if (m_substitutesLeft <= 0)
            return !group().isHidden;
        --m_substitutesLeft;
        return false;
    }

    void addByte(char byte)
    {
        if (admit())
            m_bytes += byte;
    }

    void addCharacter(char16_t character)
    {
        if (admit())
            m_text += QChar(character);
    }

    void addUnicode(char16_t character)
    {
        m_substitutesLeft = 0;
        addCharacter(character);
        m_substitutesLeft = group().substituteLength;
    }

    void flush()
    {
        if (!m_bytes.isEmpty())
            m_text += decoded(std::exchange(m_bytes, {}), m_fontCodePages.value(group().font, m_codePage));
    }

    std::string_view m_rest;
    std::vector<Group> m_groups{1};
    QHash<int, int> m_fontCodePages;
    int m_codePage = westernCodePage;
    int m_defaultFont = 0;
    int m_substitutesLeft = 0;
    QByteArray m_bytes; ///< Decoded together, since some code pages take two for a character.
    QString m_text;
};

}

QString DocumentText::rtf(const QByteArray &bytes)
{
    if (!bytes.startsWith("{\\rtf"))
        throw unreadable();
    return RtfReader(std::string_view(bytes.begin() + 1, bytes.end())).read();
}
