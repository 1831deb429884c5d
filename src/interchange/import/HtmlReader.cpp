#include "interchange/import/ImportLabels.h"
#include "interchange/import/ImportValues.h"
#include "interchange/import/MarkdownLines.h"
#include "interchange/import/ScenarioOfficeReader.h"
#include "interchange/package/SafeMarkup.h"

namespace {

bool isAnyOf(const XmlNode &node, std::initializer_list<QStringView> names)
{
    return std::ranges::find(names, node.name()) != names.end();
}

/// The source of a typeset formula, when the node is one or holds one.
std::optional<XmlNode> formulaSource(const XmlNode &node)
{
    if (node.name() == u"annotation" && node.attribute(u"encoding") == "application/x-tex")
        return node;
    return node.name() == u"math" ? node.firstDescendant(u"annotation") : std::nullopt;
}

/// Other programs wrap the lines of their source where a browser shows a space, so their pages are read as shown.
/// Trevalune's own pages keep every space and tab, which are the teacher's; but a text editor may have wrapped their
/// lines since, and a line break in them reads as the one space that a browser shows. The lines of their formulas are
/// read as they were written, and so is every `pre`.
enum class Spacing { AsWritten, LinesJoined, AsShown };

bool isSpaceOrTab(QChar character)
{
    return character == u' ' || character == u'\t';
}

bool isLineBreak(QChar character)
{
    return character == u'\n' || character == u'\r';
}

/// The inline text of a node, as the page's spacing says.
class InlineText
{
public:
    explicit InlineText(Spacing spacing)
        : m_spacing(spacing)
    {
    }

    /// A text that makes a whole piece of Markdown, such as the words of a link.
    static QString of(QStringView run, Spacing spacing)
    {
        InlineText text(spacing);
        text.addRun(run, spacing);
        return text.m_isAfterSpace && text.m_text.endsWith(u' ') ? text.m_text.chopped(1) : text.m_text;
    }

    void add(const XmlNode &node) { add(node, m_spacing); }

    [[nodiscard]] QString trimmed() const { return ImportValues::trimmed(m_text); }

private:
    void add(const XmlNode &node, Spacing spacing)
    {
        if (node.name() == u"br") {
            lineBreak(spacing);
        } else if (node.name() == u"a" && !node.attribute(u"href").isEmpty()) {
            addPiece('[' + of(node.text(), spacing) + "](" + node.attribute(u"href") + ')');
        } else if (const std::optional<XmlNode> formula = formulaSource(node)) {
            addPiece('$' + of(formula->text(), spacing) + '$');
        } else if (node.name() == u"pre") {
            block(node);
        } else {
            const Spacing inside = spacing == Spacing::LinesJoined && isFormula(node) ? Spacing::AsWritten : spacing;
            node.scan([&](QStringView run) { addRun(run, inside); }, [&](const XmlNode &child) { add(child, inside); });
        }
    }

    static bool isFormula(const XmlNode &node) { return node.attribute(u"class") == u"math-block"; }

    void lineBreak(Spacing spacing)
    {
        if (spacing != Spacing::AsWritten && m_isAfterSpace && m_text.endsWith(u' '))
            m_text.chop(1);
        m_text += '\n';
        m_isAfterSpace = false;
    }

    void addPiece(auto piece)
    {
        m_text += piece;
        m_isAfterSpace = false;
    }

    /// A browser shows a `pre` on lines of its own.
    void block(const XmlNode &node)
    {
        if (!m_text.isEmpty() && !m_text.endsWith(u'\n'))
            lineBreak(m_spacing);
        node.scan([&](QStringView run) { m_text += run; },
                  [&](const XmlNode &child) { add(child, Spacing::AsWritten); });
        if (!m_text.endsWith(u'\n'))
            lineBreak(Spacing::AsWritten);
    }

    void addRun(QStringView run, Spacing spacing)
    {
        if (spacing == Spacing::AsWritten)
            return addPiece(run);
        for (const QChar character : run) {
            if (!isLineBreak(character) && !isSpaceOrTab(character))
                addPiece(character);
            else if (spacing == Spacing::AsShown || isLineBreak(character))
                addSpace(spacing);
            else if (!m_isAfterSpace)
                m_text += character;
        }
    }

    /// One space for a run of white space, and none at the start of a line. On a page of ours, the spaces and tabs
    /// that a wrapped line ends with go with its break.
    void addSpace(Spacing spacing)
    {
        if (spacing == Spacing::LinesJoined && !m_isAfterSpace) {
            while (!m_text.isEmpty() && isSpaceOrTab(m_text.back()))
                m_text.chop(1);
        }
        if (!m_text.isEmpty() && !m_text.endsWith(u' ') && !m_text.endsWith(u'\n'))
            m_text += u' ';
        m_isAfterSpace = true;
    }

    Spacing m_spacing;
    QString m_text;
    /// After a space that stands for a run of white space, which takes the spaces and tabs that follow.
    bool m_isAfterSpace = false;
};

QString textOf(const XmlNode &node, Spacing spacing)
{
    InlineText text(spacing);
    text.add(node);
    return text.trimmed();
}

bool isOwnPage(const XmlNode &document)
{
    return std::ranges::any_of(document.descendants(u"meta"), [](const XmlNode &meta) {
        return meta.attribute(u"name") == u"generator" && meta.attribute(u"content") == u"Trevalune";
    });
}

bool isTextBlock(const XmlNode &node)
{
    constexpr QStringView nestedBlocks[] = {u"h2", u"h3", u"h4", u"p", u"div"};
    const bool isBlock =
        isAnyOf(node, {u"p", u"li"}) || (node.name() == u"div" && node.attribute(u"class") == "instructions");
    return isBlock && std::ranges::none_of(nestedBlocks, [&](QStringView name) {
               return node.firstDescendant(name).has_value();
           });
}

class PageReader
{
public:
    explicit PageReader(Spacing spacing)
        : m_spacing(spacing)
    {
    }

    QString read(const XmlNode &body)
    {
        walk(body);
        return m_lines.text();
    }

private:
    void walk(const XmlNode &node)
    {
        if (isAnyOf(node, {u"head", u"style", u"script", u"noscript"}))
            return;
        if (isAnyOf(node, {u"h1", u"h2", u"h3", u"h4"}))
            heading(std::min(node.name().back().digitValue(), 3), textOf(node, m_spacing));
        else if (isAnyOf(node, {u"h5", u"h6"}))
            m_lines.addHeading(4, textOf(node, m_spacing));
        else if (isTextBlock(node))
            block(node);
        else
            node.forEachChild([this](const XmlNode &child) { walk(child); });
    }

    void heading(int level, const QString &text)
    {
        m_lines.addHeading(level, text);
        m_lines.add();
        if (level == 2)
            m_inMoment = !ImportLabels::isClosing(text) && ImportLabels::section(text).isEmpty();
        if (level >= 2)
            m_inActivity = level == 3 && ImportLabels::looksLikeActivity(text);
    }

    void block(const XmlNode &node)
    {
        const QString text = textOf(node, m_spacing);
        const QList<XmlNode> bold = node.children(u"strong");
        const QString label = bold.isEmpty() ? QString() : InlineText::of(bold.first().text(), m_spacing).trimmed();
        // Bold words further along the line are emphasis, not a label.
        const bool startsInBold = !label.isEmpty() && text.startsWith(label);
        if (!startsInBold || !labelled(label, ImportValues::trimmed(QStringView(text).sliced(label.size()))))
            m_lines.add(node.name() == u"li" ? "- " + text : text);
    }

    /// False when the bold words are no label.
    bool labelled(const QString &label, const QString &rest)
    {
        if (label == "1 jour =") {
            m_lines.add("- 1 jour = " + rest);
        } else if (label.endsWith(':')) {
            field(label.chopped(1), rest);
        } else if (m_inActivity && !ImportLabels::boldActivityText(label).isEmpty()) {
            m_lines.add("**" + label + "**");
            if (!rest.isEmpty())
                m_lines.add(rest);
        } else {
            return false;
        }
        return true;
    }

    void field(const QString &name, const QString &value)
    {
        const std::optional<QString> bold =
            m_inActivity && value.isEmpty() ? ImportLabels::boldLine(name) : std::nullopt;
        if (bold)
            m_lines.add(*bold);
        else if (m_inMoment && !m_inActivity && !ImportLabels::quotedMomentText(name).isEmpty())
            m_lines.addQuotation(name, value);
        else
            m_lines.addFact(name, value);
    }

    Spacing m_spacing;
    MarkdownLines m_lines;
    bool m_inMoment = false;
    bool m_inActivity = false;
};

}

QString ScenarioOfficeReader::html(const QString &text)
{
    const XmlNode document = SafeMarkup::html(text);
    return PageReader(isOwnPage(document) ? Spacing::LinesJoined : Spacing::AsShown)
        .read(document.firstDescendant(u"body").value_or(document));
}
