/*
 * Draws a row of checkable buttons on a tinted track, all sharing one bound string. A click only
 * writes the segment's id to the binding, and each button checks itself when the observed value
 * equals its own id. The buttons therefore never need to know of one another.
 */
#include "ui/SegmentedControl.h"

#include "ui/HoverButton.h"
#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"

#include <QHBoxLayout>

using namespace StudioStyle;
using Look = SegmentedControl::Look;

namespace {

constexpr int inset = 2;

class SegmentButton : public HoverButton
{
public:
    SegmentButton(const SegmentedControl::Segment &segment, const Binding<QString> &selection, Look look)
        : m_label{look == Look::IconsOnly ? QString() : segment.label.title, segment.label.icon}
        , m_look(look)
    {
        // The button gets its title even with IconsOnly, where the painted label leaves it out.
        setTitle(segment.label.title);
        setToolTip(segment.toolTip);
        setFont(StudioStyle::font(look == Look::Small ? 11 : 12, QFont::Medium));
        setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        setCheckable(true);
        // The id is captured by value, because the segment is only a reference into the caller's
        // list.
        connect(this, &HoverButton::clicked, this, [selection, id = segment.id] { selection.set(id); });
        selection.observe(this, [this, id = segment.id](const QString &selected) { setChecked(selected == id); });
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        // A label 40 wide asks for 62 by 26, or 62 by 22 in the small look.
        return {m_label.width(font()) + 22, m_look == Look::Small ? 22 : 26};
    }

protected:
    /// Only the binding checks a segment.
    void nextCheckState() override {}

    void paintFace(QPainter &painter) override
    {
        if (isChecked()) {
            Surfaces::fill(painter, rect(), cornerRadius(),
                           isDark(palette()) ? primary(palette(), 0.16) : surface(palette()));
            Surfaces::stroke(painter, rect(), cornerRadius(), line(palette()));
        } else {
            // The tint follows hover(): halfway, at 0.5, it is 0.025.
            Surfaces::fill(painter, rect(), cornerRadius(), primary(palette(), 0.05 * hover()));
        }
        m_label.paint(painter, rect(), ink(palette(), isChecked() ? Ink::Primary : Ink::Secondary));
    }

private:
    ActionLabel m_label;
    Look m_look;
};

}

SegmentedControl::SegmentedControl(const QString &title, const QList<Segment> &segments,
                                   const Binding<QString> &selection, Look look, QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    // The same 2 pixels around the row and between its buttons let the track show as an even
    // border.
    row->setContentsMargins(inset, inset, inset, inset);
    row->setSpacing(inset);
    for (const Segment &segment : segments)
        row->addWidget(new SegmentButton(segment, selection, look));
}

void SegmentedControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Surfaces::fill(painter, rect(), Surfaces::fieldRadius, primary(palette(), 0.065));
}
