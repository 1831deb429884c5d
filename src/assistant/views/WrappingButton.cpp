/*
 * Draws a button whose height follows from wrapping its title in the width it is given. A table
 * indexed by look gives the padding, radius, fill and colours; the constructor turns padding and
 * symbol width into contents margins. Measuring and painting both go through wrapped with these
 * margins, so the text is painted with the same line breaks that its height was computed from.
 */
#include "assistant/views/WrappingButton.h"

#include "ui/HoverLift.h"
#include "ui/Icons.h"
#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"

using namespace StudioStyle;

namespace {

constexpr double symbolSize = 12;
constexpr int iconGap = 8;

struct Appearance
{
    QMargins padding;
    int radius;
    double fill;
    TextStyle style;
    Ink icon;
    Ink text;
};

const Appearance &appearanceOf(WrappingButton::Look look)
{
    // Indexed by the value of Look, so the rows must keep the order Suggestion, Link, QuietLink,
    // and a new look needs a row here.
    static constexpr Appearance appearances[] = {
        {{12, 9, 12, 9}, 12, 0.05, TextStyle::Body, Ink::Accent, Ink::Primary},
        {{12, 4, 12, 4}, 8, 0, TextStyle::Callout, Ink::Accent, Ink::Accent},
        {{12, 4, 12, 4}, 8, 0, TextStyle::Callout, Ink::Secondary, Ink::Secondary},
    };
    return appearances[int(look)];
}

}

WrappingButton::WrappingButton(const ActionLabel &label, Look look, QWidget *parent)
    : HoverButton(parent)
    , m_icon(label.icon)
    , m_look(look)
{
    const Appearance &appearance = appearanceOf(look);
    setTitle(label.title);
    setFont(StudioStyle::font(appearance.style));
    // The symbol's room is part of the left margin: the text starts at 12 + the symbol's extent +
    // 8.
    setContentsMargins(appearance.padding + QMargins(Icons::extent(symbolSize) + iconGap, 0, 0, 0));
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Layouts call heightForWidth only when this flag is set; without it a long title would get
    // the single line that sizeHint asks for.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    if (look == Look::Suggestion)
        new HoverLift(this, appearance.radius);
}

QSize WrappingButton::sizeHint() const
{
    return QSize(0, fontMetrics().height()).grownBy(contentsMargins());
}

int WrappingButton::heightForWidth(int width) const
{
    return wrapped(width).height() + contentsMargins().top() + contentsMargins().bottom();
}

void WrappingButton::paintFace(QPainter &painter)
{
    const Appearance &appearance = appearanceOf(m_look);
    // A press counts as twice a full hover: a suggestion's fill goes from 0.05 to 0.075 hovered
    // and 0.1 pressed.
    const double pressure = isDown() ? 2 : hover();
    // Opaque, or the shadow of a lifted row would show through it.
    Surfaces::fill(painter, rect(), cornerRadius(),
                   mixed(canvas(palette()), primary(palette()), appearance.fill + 0.025 * pressure));
    Icons::paint(painter, QRect(appearance.padding.left(), 0, Icons::extent(symbolSize), height()), m_icon, symbolSize,
                 ink(palette(), appearance.icon));
    wrapped(width()).paint(painter, contentsRect().topLeft(), ink(palette(), appearance.text));
}

double WrappingButton::cornerRadius() const
{
    return appearanceOf(m_look).radius;
}

ClampedText WrappingButton::wrapped(int width) const
{
    return {title(), font(), width - contentsMargins().left() - contentsMargins().right()};
}
