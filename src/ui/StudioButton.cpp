/*
 * Paints a button whose size picks its measures and whose look picks its colours. The fill goes
 * down first, then the border or the focus ring where the look has one, and the label last, so
 * that nothing covers it. Hovering and pressing change only the fill.
 */
#include "ui/StudioButton.h"

#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"
#include "ui/Theme.h"

using namespace StudioStyle;

namespace {

struct Metrics
{
    int height;
    int padding;
    int radius;
    int fontSize;
};

Metrics metricsOf(StudioButton::Size size)
{
    // One row for each Size, in the order of the enum, whose value is the index: a size added or
    // moved there needs the same here.
    constexpr Metrics metrics[] = {{24, 9, 7, 12}, {30, 14, 8, 13}, {36, 18, 10, 13}};
    return metrics[int(size)];
}

/// The accessible name of a button that was given only a symbol is not shown.
ActionLabel labelOf(const HoverButton &button, const QString &icon)
{
    return {button.text().isEmpty() ? QString() : button.title(), icon};
}

}

StudioButton::StudioButton(const ActionLabel &label, Look look, Size size, QWidget *parent)
    : HoverButton(parent)
    , m_look(look)
    , m_size(size)
{
    setFont(StudioStyle::font(metricsOf(size).fontSize, QFont::Medium));
    setLabel(label);
    if (look == Look::Link)
        setCursor(Qt::PointingHandCursor);
}

void StudioButton::setLabel(const ActionLabel &label)
{
    m_icon = label.icon;
    setTitle(label.title);
    // The width in sizeHint() comes from the label, so the layout must ask again; a label of equal
    // width still needs the repaint.
    updateGeometry();
    update();
}

QSize StudioButton::sizeHint() const
{
    const Metrics metrics = metricsOf(m_size);
    const bool hasBody = m_look != Look::Borderless && m_look != Look::Link;
    // At the regular size, a label 60 wide gives 60 + 2 * 14 = 88 with a body, and 60 + 2 * 8 = 76
    // without.
    return {labelOf(*this, m_icon).width(font()) + 2 * (hasBody ? metrics.padding : 8), metrics.height};
}

void StudioButton::paintFace(QPainter &painter)
{
    Surfaces::fill(painter, rect(), cornerRadius(), fillColor());
    if (m_look == Look::Bordered)
        Surfaces::stroke(painter, rect(), cornerRadius(), primary(palette(), isDark(palette()) ? 0.08 : 0.14));
    // The focus ring alone would be lost on a fill of its own colour.
    if (m_look == Look::Prominent && Theme::showsFocus(this))
        Surfaces::paintFocusRingOnAccent(painter, rect(), cornerRadius());
    labelOf(*this, m_icon).paint(painter, rect().adjusted(4, 0, -4, 0), textColor());
}

double StudioButton::cornerRadius() const
{
    return metricsOf(m_size).radius;
}

QColor StudioButton::fillColor() const
{
    // A pressed button counts as 2 whatever hover() gives, so a bordered one is mixed at 0.05 * 2
    // = 0.1.
    const double pressure = isDown() ? 2 : hover();
    switch (m_look) {
    case Look::Bordered:
        return mixed(palette().button().color(), primary(palette()), 0.05 * pressure);
    case Look::Prominent:
        return mixed(accent(palette()), Qt::black, 0.1 * pressure);
    case Look::Destructive:
        return mixed(QColor(0xD43C36), Qt::black, 0.1 * pressure);
    // Borderless and Link have no fill colour of their own, only this tint, which is 0 while
    // hover() is 0.
    default:
        return primary(palette(), 0.06 * pressure);
    }
}

QColor StudioButton::textColor() const
{
    switch (m_look) {
    case Look::Bordered:
        return ink(palette(), isChecked() ? Ink::Accent : Ink::Primary);
    case Look::Borderless:
        return ink(palette(), isChecked() ? Ink::Accent : Ink::Secondary);
    case Look::Link:
        return ink(palette(), Ink::Accent);
    // Prominent and Destructive come here: their fills are coloured in light and dark palettes
    // alike, and being checked changes nothing.
    default:
        return Qt::white;
    }
}
