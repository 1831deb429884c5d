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
    [[nodiscard]] QString markdown(const QString &text, const RunStyle &style = {});

    /// A bulleted list of lines of Markdown.
    [[nodiscard]] QString bullets(const QStringList &items) { return block(RichText::List{false, items}, {}); }

    [[nodiscard]] const QList<OfficePackage::Relationship> &links() const { return m_links; }

    /// The root element of the numbering part.
    [[nodiscard]] QString numbering() const;

private:
    [[nodiscard]] QString inlineRuns(const QString &line, const RunStyle &style);
    [[nodiscard]] QString linked(const QString &target, const QString &text, RunStyle style);

    [[nodiscard]] QString block(const RichText::Paragraph &text, const RunStyle &style);
    [[nodiscard]] QString block(const RichText::Heading &heading, const RunStyle &style);
    [[nodiscard]] QString block(const RichText::List &list, const RunStyle &style);
    [[nodiscard]] QString block(const RichText::Quote &quote, const RunStyle &style);
    [[nodiscard]] static QString block(const RichText::Math &math, const RunStyle &style);

    QList<OfficePackage::Relationship> m_links;
    int m_orderedLists = 0;
};

}
