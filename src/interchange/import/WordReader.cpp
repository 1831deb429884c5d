/*
 * Rewrites the body of a Word document as Markdown in the layout that `ScenarioTextReader` reads.
 * Styles are first mapped to roles, then the paragraphs and tables are walked in document order
 * and each becomes a heading, a label, a fact or text. Two flags, for a numbered moment and for an
 * activity, are set by headings and change how later labels and tables are written. If the first
 * pass finds no title, a second one starts afresh and takes the levels of headings from their
 * styles.
 */
#include "interchange/import/ImportLabels.h"
#include "interchange/import/ImportValues.h"
#include "interchange/import/MarkdownLines.h"
#include "interchange/import/ScenarioOfficeReader.h"
#include "interchange/layout/Labels.h"
#include "interchange/layout/WordStyle.h"
#include "interchange/package/OfficePackage.h"
#include "interchange/package/SafeMarkup.h"
#include "model/ScenarioError.h"

using ScenarioOfficeReader::paragraphText;

namespace {

/// What a paragraph's style says of it.
enum class Role { Text, Title, Heading1, Heading2, Heading3, Label, Computed };

using Roles = QHash<QString, Role>;

/// What tells the level of a heading.
enum class Levels {
    FromText,  ///< Our own layout: a title above headings, those of the moments numbered.
    FromStyle, ///< A document without a title, whose three styles of heading stand for "#", "##" and "###".
};

// Looks at any depth and takes the first match, so for a paragraph's size it is the first one set
// that decides. Empty when the element or its value is absent.
QString valueOf(const XmlNode &node, QStringView property)
{
    const std::optional<XmlNode> element = node.firstDescendant(property);
    return element ? element->attribute(u"val") : QString();
}

/// By style id: ours, and those that the package gives to styles with the same names.
Roles rolesIn(const ImportZip::Files &package)
{
    constexpr std::pair<WordStyle, Role> known[] = {
        {WordStyles::title, Role::Title},       {WordStyles::heading1, Role::Heading1},
        {WordStyles::heading2, Role::Heading2}, {WordStyles::heading3, Role::Heading3},
        {WordStyles::fieldLabel, Role::Label},  {WordStyles::meta, Role::Computed},
    };
    Roles roles;
    Roles byName;
    for (const auto &[style, role] : known) {
        // Our own ids go in first, so they work even without a styles part. A package may give a
        // style of the same name another id; those are added below, and replace ours where an id
        // is the same.
        roles.insert(style.id, role);
        byName.insert(ImportValues::token(style.name), role);
    }
    if (!package.contains(OfficePackage::wordStyles))
        return roles;
    for (const XmlNode &style : SafeMarkup::xml(package[OfficePackage::wordStyles]).outermost(u"style")) {
        const QString id = style.attribute(u"styleId");
        if (const auto role = byName.find(ImportValues::token(valueOf(style, u"name")));
            role != byName.end() && !id.isEmpty())
            roles.insert(id, *role);
    }
    return roles;
}

QString lineOf(const XmlNode &paragraph)
{
    // Numbered lists become bullets too, as the paragraph's text does not hold its number.
    return paragraph.firstDescendant(u"numPr") ? "- " + paragraphText(paragraph) : paragraphText(paragraph);
}

QString cellText(const XmlNode &cell)
{
    MarkdownLines lines;
    for (const XmlNode &paragraph : cell.outermost(u"p"))
        lines.add(lineOf(paragraph));
    // Trimmed so that a cell with only blank paragraphs counts as empty, both as a label and in
    // `field`.
    return ImportValues::trimmed(lines.text());
}

/// Whether the table is an activity's card: rows of labels, each above its row of values.
bool isCard(const QList<XmlNode> &rows)
{
    const auto isLabel = [](const XmlNode &cell) {
        const QString text = cellText(cell);
        return text.isEmpty() || ImportLabels::isActivityFact(text);
    };
    for (qsizetype index = 0; index < rows.size(); index += 2) {
        if (!std::ranges::all_of(rows[index].children(u"tc"), isLabel))
            return false;
    }
    // An even count also guarantees that each row of labels has a row after it, which `table`
    // relies on when it reads `index + 1`.
    return rows.size() % 2 == 0;
}

// Serves for one pass over one body: the lines and both flags build up and are not reset by
// `read`.
class BodyReader
{
public:
    BodyReader(Roles roles, Levels levels)
        : m_roles(std::move(roles))
        , m_levels(levels)
    {
    }

    MarkdownLines read(const XmlNode &body)
    {
        handleChildren(body);
        return m_lines;
    }

private:
    void handleChildren(const XmlNode &container)
    {
        // Direct children other than paragraphs and tables are passed over.
        container.forEachChild([this](const XmlNode &child) {
            if (child.name() == u"p")
                paragraph(child);
            else if (child.name() == u"tbl")
                table(child.children(u"tr"));
        });
    }

    void paragraph(const XmlNode &node)
    {
        // A paragraph with no style, or one that isn't in the roles, is plain text.
        switch (const Role role = m_roles.value(valueOf(node, u"pStyle"), Role::Text)) {
        case Role::Text:
            return unstyled(node);
        case Role::Title:
            return heading(1, paragraphText(node));
        case Role::Label:
            return label(ImportValues::trimmed(paragraphText(node)));
        case Role::Computed: // A moment's total or the date of the export: no text of the teacher's.
            return;
        default:
            // Needs the three headings to stay consecutive in `Role`: Heading2 gives 1 + 3 - 2 =
            // 2.
            return styledHeading(1 + int(role) - int(Role::Heading1), paragraphText(node));
        }
    }

    void unstyled(const XmlNode &node)
    {
        // Word counts sizes in half-points, so "26" is 13 points and makes a level-two heading.
        // Any other size gives 0, which is no heading.
        static const QHash<QString, int> levelsBySize{{"32", 1}, {"26", 2}, {"23", 3}};
        const QString line = lineOf(node);
        if (const int level = levelsBySize.value(valueOf(node, u"sz")))
            heading(level, paragraphText(node));
        else if (m_inActivity && node.firstDescendant(u"b") && !ImportLabels::boldActivityText(line).isEmpty())
            label(line);
        else
            m_lines.add(line);
    }

    void styledHeading(int styleLevel, const QString &text)
    {
        // White space must follow the point: "1. Débattre" starts a moment, while "1.2 Discuter"
        // falls through to level 3, where it can open an activity.
        static const QRegularExpression numbered = ImportValues::pattern(R"(^\d+\.\s)");
        const auto is = [&](const char *known) { return ImportLabels::same(text, known); };
        if (m_levels == Levels::FromStyle) {
            heading(styleLevel, text);
        } else if (text.contains(numbered)) {
            m_inNumberedMoment = true;
            m_inActivity = false;
            heading(2, text);
        } else {
            // In this mode the style's own level is ignored. Only these three headings stand
            // beside the moments at level 2; the rest lie under them.
            heading(is(Labels::parameters) || is(Labels::moments) || is(Labels::command.label) ? 2 : 3, text);
        }
    }

    void heading(int level, const QString &text)
    {
        m_lines.addHeading(level, text);
        // Once set, the flag outlasts other headings; only a numbered moment clears it.
        m_inActivity = m_inActivity || (level == 3 && ImportLabels::looksLikeActivity(text));
    }

    void label(const QString &text)
    {
        const std::optional<QString> bold = m_inActivity ? ImportLabels::boldLine(text) : std::nullopt;
        // Ending in a colon with no value, the line is read as a label, and the paragraphs after
        // it become that field's text.
        m_lines.add(bold.value_or("- " + text + ":"));
    }

    void table(const QList<XmlNode> &rows)
    {
        // A table whose rows each have a single cell only frames its content, which is read as if
        // it stood in the body.
        const auto isFrame = [](const XmlNode &row) { return row.children(u"tc").size() == 1; };
        if (std::ranges::all_of(rows, isFrame)) {
            for (const XmlNode &row : rows)
                handleChildren(row.children(u"tc").first());
        } else if (isCard(rows)) {
            for (qsizetype index = 0; index < rows.size(); index += 2)
                pairsDown(rows[index].children(u"tc"), rows[index + 1].children(u"tc"));
        } else {
            for (const XmlNode &row : rows)
                pairsAlong(row.children(u"tc"));
        }
    }

    void pairsDown(const QList<XmlNode> &labels, const QList<XmlNode> &values)
    {
        // Rows of unequal length are paired up to the shorter one.
        for (qsizetype index = 0; index < std::min(labels.size(), values.size()); ++index)
            field(cellText(labels[index]), cellText(values[index]));
    }

    void pairsAlong(const QList<XmlNode> &cells)
    {
        // An odd number of cells can't be split into labels and values, so the row is skipped
        // whole.
        if (cells.size() % 2 != 0)
            return;
        for (qsizetype index = 0; index < cells.size(); index += 2)
            field(cellText(cells[index]), cellText(cells[index + 1]));
    }

    void field(const QString &label, const QString &value)
    {
        if (label.isEmpty())
            return;
        // Between a moment's heading and its first activity, the text reader takes a labelled
        // value only from a quotation; a "- label : value" line would not be recognised there.
        if (m_inNumberedMoment && !m_inActivity)
            m_lines.addQuotation(label, value);
        else if (ImportLabels::same(label, Labels::competencies)) // One to a line, but a fact has only one line.
            m_lines.addFact(label, QString(value).replace('\n', ';'));
        else
            m_lines.addFact(label, value);
        m_lines.add();
    }

    Roles m_roles;
    Levels m_levels;
    MarkdownLines m_lines;
    // Set only when levels come from the text, so the second pass writes no quotations.
    bool m_inNumberedMoment = false;
    bool m_inActivity = false;
};

}

QString ScenarioOfficeReader::word(const QByteArray &bytes)
{
    const ImportZip::Files package = ImportZip::files(bytes);
    const std::optional<XmlNode> body = wordDocument(package).firstDescendant(u"body");
    if (!body)
        throw ScenarioError::invalid("Le document Word est vide.");
    const Roles roles = rolesIn(package);
    if (const MarkdownLines lines = BodyReader(roles, Levels::FromText).read(*body); lines.hasTitle())
        return lines.text();
    // Needs a new reader, as the first has already gathered lines and set its flags.
    return BodyReader(roles, Levels::FromStyle).read(*body).text();
}

XmlNode ScenarioOfficeReader::wordDocument(const ImportZip::Files &package)
{
    if (!package.contains(OfficePackage::wordDocument))
        throw ScenarioError::invalid("Ce fichier n’est pas un document Word .docx reconnu.");
    return SafeMarkup::xml(package[OfficePackage::wordDocument]);
}
