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

void appendContent(QString &text, const XmlNode &node)
{
    if (node.name() == u"br")
        text += '\n';
    else if (node.name() == u"a" && !node.attribute(u"href").isEmpty())
        text += '[' + node.text() + "](" + node.attribute(u"href") + ')';
    else if (const std::optional<XmlNode> formula = formulaSource(node))
        text += '$' + formula->text() + '$';
    else
        node.scan([&](QStringView run) { text += run; }, [&](const XmlNode &child) { appendContent(text, child); });
}

QString textOf(const XmlNode &node)
{
    QString text;
    appendContent(text, node);
    return ImportValues::trimmed(text);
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
            heading(std::min(node.name().back().digitValue(), 3), textOf(node));
        else if (isAnyOf(node, {u"h5", u"h6"}))
            m_lines.addHeading(4, textOf(node));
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
        const QString text = textOf(node);
        const QList<XmlNode> bold = node.children(u"strong");
        const QString label = bold.isEmpty() ? QString() : bold.first().text().trimmed();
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

    MarkdownLines m_lines;
    bool m_inMoment = false;
    bool m_inActivity = false;
};

}

QString ScenarioOfficeReader::html(const QString &text)
{
    const XmlNode document = SafeMarkup::html(text);
    return PageReader().read(document.firstDescendant(u"body").value_or(document));
}
