#pragma once

#include "interchange/export/WordMarkup.h"
#include "interchange/package/OfficePackage.h"
#include "richtext/RichText.h"

namespace ExportWord {

/// Writes the teacher's Markdown for one document. It remembers the links and the numbered lists that it has met,
/// since each needs an entry in another part of the package.
class Prose
{
public:
    explicit Prose(Xml::Writer &xml);

    void markdown(const QString &text, const RunStyle &style = {});

    /// A bulleted list of lines of Markdown.
    void bullets(const QStringList &items) { block(RichText::List{false, items}, {}); }

    [[nodiscard]] const QList<OfficePackage::Relationship> &links() const { return m_links; }

    /// The root element of the numbering part.
    void numbering(Xml::Writer &xml) const;

private:
    void inlineRuns(const QString &line, const RunStyle &style);
    void linked(const QString &target, const QString &text, RunStyle style);

    void block(const RichText::Paragraph &text, const RunStyle &style);
    void block(const RichText::Heading &heading, const RunStyle &style);
    void block(const RichText::List &list, const RunStyle &style);
    void block(const RichText::Quote &quote, const RunStyle &style);
    void block(const RichText::Math &math, const RunStyle &style);

    Xml::Writer &m_xml;
    QList<OfficePackage::Relationship> m_links;
    int m_orderedLists = 0;
};

}
