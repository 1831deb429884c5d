/*
 * Paints a check box as a full-width row with its indicator on the left and two or three stacked
 * paragraphs beside it. Measuring and painting both go through paragraphs(), so the height that a
 * layout reserves matches what is drawn. The checked state lives in the binding: a click writes
 * there, and the observer set up in the constructor brings the value back to the box.
 */
#include "board/competencies/CompetencyRow.h"

#include "ui/ClampedText.h"
#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"
#include "ui/Theme.h"

#include <QPainter>
#include <QStyleOption>

using namespace StudioStyle;

namespace {

constexpr QMargins padding(38, 8, 12, 8);
// Only the horizontal place is final here, as paintEvent() centres the box vertically. It ends at
// 28, which leaves 10 pixels before the text at 38.
constexpr QRect box(12, 0, 16, 16);
constexpr int spacing = 3;
constexpr int radius = 8;
constexpr int descriptionLines = 3;

}

struct CompetencyRow::Paragraph
{
    ClampedText text;
    Ink ink;
};

CompetencyRow::CompetencyRow(const CompetencyCatalog::Competency &competency, const CompetencyCatalog &catalog,
                             const Binding<bool> &isSelected, QWidget *parent)
    : QCheckBox(parent)
    , m_competency(competency)
    , m_isSelected(isSelected)
{
    setAccessibleName(catalog.context(competency) + ", " + competency.code + ", " + competency.labelFr);
    setToolTip(competency.descriptionFr);
    setAttribute(Qt::WA_Hover);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without this flag a layout would not ask heightForWidth(), and wrapped text would be cut off
    // or leave a gap.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    isSelected.observe(this, [this](bool selected) { setChecked(selected); });
}

int CompetencyRow::heightForWidth(int width) const
{
    // One spacing is taken off because the loop adds one after the last paragraph too. Heights of
    // 16, 20 and 45 give 13 + 19 + 23 + 48 = 103.
    int height = padding.top() + padding.bottom() - spacing;
    for (const Paragraph &paragraph : paragraphs(width))
        height += paragraph.text.height() + spacing;
    return height;
}

QSize CompetencyRow::sizeHint() const
{
    return {width(), heightForWidth(width())};
}

void CompetencyRow::nextCheckState()
{
    // Replaces the toggle that QCheckBox would do by itself, so the box cannot get ahead of the
    // bound value.
    m_isSelected.set(!isChecked());
}

void CompetencyRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (isChecked())
        Surfaces::fill(painter, rect(), radius, faded(accent(palette()), isDark(palette()) ? 0.16 : 0.08));
    if (underMouse())
        Surfaces::fill(painter, rect(), radius, primary(palette(), 0.04));
    Surfaces::paintFocusRing(painter, rect(), radius, palette(), Theme::showsFocus(this));

    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = box.translated(0, (height() - box.height()) / 2);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);

    QPoint corner(padding.left(), padding.top());
    for (const Paragraph &paragraph : paragraphs(width())) {
        paragraph.text.paint(painter, corner, ink(palette(), paragraph.ink));
        corner.ry() += paragraph.text.height() + spacing;
    }
}

QList<CompetencyRow::Paragraph> CompetencyRow::paragraphs(int width) const
{
    const int textWidth = width - padding.left() - padding.right();
    const QFont caption = StudioStyle::font(TextStyle::Caption);
    QList<Paragraph> all{{{m_competency.code, monospacedFont(caption.pixelSize()), textWidth}, Ink::Secondary},
                         {{m_competency.labelFr, StudioStyle::font(TextStyle::Body), textWidth}, Ink::Primary}};
    if (!m_competency.descriptionFr.isEmpty())
        all.append({{m_competency.descriptionFr, caption, textWidth, descriptionLines}, Ink::Secondary});
    return all;
}
