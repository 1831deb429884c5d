/*
 * Prepares the paragraphs of an activity once, then measures and paints them for whatever width
 * the layout gives. heightForWidth() and paintEvent() each build the clamped texts from the same
 * width less the indent, and step down by the same gap. A change to one must be made in the other,
 * or the text no longer fits the height reserved for it.
 */
#include "assistant/views/ActivitySummary.h"

#include "core/FrenchNumber.h"
#include "model/Pedagogy.h"
#include "ui/ClampedText.h"
#include "ui/TypeBadge.h"

namespace {

constexpr int badgeSize = 22;
// 22 + 10 = 32: the text starts ten pixels to the right of the badge.
constexpr int indent = badgeSize + 10;
constexpr int firstLineTop = 3;
constexpr int gap = 5;

QString choicesOf(const Activity &activity)
{
    QStringList labels;
    for (const char *key : {"type", "groupMode", "teachingMode", "evaluationMode"})
        labels.append(Pedagogy::label(activity[key], Pedagogy::choices(key)));
    return labels.join(" · ");
}

}

ActivitySummary::ActivitySummary(const Activity &activity, QWidget *parent)
    : QWidget(parent)
    , m_type(activity["type"])
    , m_paragraphs{
          {activity["description"] + " · " + FrenchNumber::minutes(activity.duration()).replace(' ', QChar::Nbsp),
           StudioStyle::font(TextStyle::Body, QFont::Medium), Ink::Primary},
          {activity["instructions"], StudioStyle::font(TextStyle::Body), Ink::Primary},
          {choicesOf(activity), StudioStyle::font(TextStyle::Caption), Ink::Secondary}}
{
    // The accessible texts are taken by position, so they must be read before empty paragraphs are
    // removed and the indices shift.
    setAccessibleName(m_paragraphs[0].text);
    setAccessibleDescription(m_paragraphs[1].text + '\n' + m_paragraphs[2].text);
    // An empty paragraph would still cost a gap, and perhaps a line.
    m_paragraphs.removeIf([](const Paragraph &paragraph) { return paragraph.text.isEmpty(); });
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int ActivitySummary::heightForWidth(int width) const
{
    // A width seen for the first time is inserted as 0, which stands for not yet measured. The
    // paragraphs do not change after construction, so no entry goes out of date.
    int &height = m_heights[width];
    if (height > 0)
        return height;
    // Starts one gap short, as the loop adds a gap before the first paragraph too. Paragraphs of
    // 20 and 40 give -2 + 25 + 45 = 68, which is 3 + 20 + 5 + 40.
    height = firstLineTop - gap;
    for (const Paragraph &paragraph : m_paragraphs)
        height += gap + ClampedText(paragraph.text, paragraph.font, width - indent).height();
    return height;
}

void ActivitySummary::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    TypeBadge::paint(painter, QRect(0, 0, badgeSize, badgeSize), m_type);
    int top = firstLineTop;
    for (const Paragraph &paragraph : std::as_const(m_paragraphs)) {
        const ClampedText text(paragraph.text, paragraph.font, width() - indent);
        text.paint(painter, {indent, top}, StudioStyle::ink(palette(), paragraph.ink));
        top += text.height() + gap;
    }
}
