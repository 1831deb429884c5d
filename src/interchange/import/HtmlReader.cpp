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

/// Trevalune's own pages are read as they were written, every space kept, and the line breaks of their formulas too.
/// Other programs wrap the lines of their source where a browser shows a space, so their pages are read as shown.
enum class Spacing { AsWritten, AsShown };

bool isSourceSpace(QChar character)
{
    return character == u' ' || character == u'\t' || character == u'\n' || character == u'\r' || character == u'\f';
}

/// A run of white space is one space, and there is none at the start of a line.
void appendShown(QString &text, QStringView run)
{
    for (const QChar character : run) {
        if (!isSourceSpace(character))
            text += character;
        else if (!text.isEmpty() && !text.endsWith(u' ') && !text.endsWith(u'\n'))
            text += u' ';
    }
}

/// A text that makes a whole piece of Markdown, such as the words of a link.
QString inlined(const QString &text, Spacing spacing)
{
    if (spacing == Spacing::AsWritten)
        return text;
    QString shown;
    appendShown(shown, text);
    return shown.endsWith(u' ') ? shown.chopped(1) : shown;
}

void appendContent(QString &text, const XmlNode &node, Spacing spacing)
{
    if (node.name() == u"br") {
        if (spacing == Spacing::AsShown && text.endsWith(u' '))
            text.chop(1);
        text += '\n';
    } else if (node.name() == u"a" && !node.attribute(u"href").isEmpty()) {
        text += '[' + inlined(node.text(), spacing) + "](" + node.attribute(u"href") + ')';
    } else if (const std::optional<XmlNode> formula = formulaSource(node)) {
        text += '$' + inlined(formula->text(), spacing) + '$';
    } else {
        const Spacing inside = node.name() == u"pre" ? Spacing::AsWritten : spacing;
        node.scan(
            [&](QStringView run) {
                if (inside == Spacing::AsShown)
                    appendShown(text, run);
                else
                    text += run;
            },
            [&](const XmlNode &child) { appendContent(text, child, inside); });
    }
}

QString textOf(const XmlNode &node, Spacing spacing)
{
    QString text;
    appendContent(text, node, spacing);
    return ImportValues::trimmed(text);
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
        const QString label = bold.isEmpty() ? QString() : inlined(bold.first().text(), m_spacing).trimmed();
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
    return PageReader(isOwnPage(document) ? Spacing::AsWritten : Spacing::AsShown)
        .read(document.firstDescendant(u"body").value_or(document));
}
