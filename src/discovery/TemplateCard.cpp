/*
 * Draws one template as a checkable button and turns input on it into signals. A click does not
 * change the check by itself: the state is set from outside and paintFace shows it. The coloured
 * strip is a child widget placed by resizeEvent, and the facts line is painted relative to it, so
 * the text follows the strip.
 */
#include "discovery/TemplateCard.h"

#include "ui/ClampedText.h"
#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"
#include "ui/Theme.h"
#include "ui/TypeStrip.h"

#include <QKeyEvent>
#include <QMouseEvent>

using namespace StudioStyle;

namespace {

constexpr int stripHeight = 6;
constexpr int titleLines = 2;

}

TemplateCard::TemplateCard(const QString &title, const QString &facts, const QList<Activity> &activities,
                           QWidget *parent)
    : HoverButton(parent)
    , m_facts(facts)
    , m_strip(new TypeStrip(stripHeight, this))
{
    setTitle(title);
    setAccessibleDescription(facts);
    setCheckable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_strip->setActivities(activities);
    // Keeps the strip out of hit testing, so that the mouse over it acts on the card itself.
    m_strip->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TemplateCard::paintFace(QPainter &painter)
{
    const QPalette &colors = palette();
    Surfaces::paintCard(painter, rect(), radius, colors);
    if (isChecked()) {
        Surfaces::fill(painter, rect(), radius, faded(accent(colors), 0.1));
        Surfaces::stroke(painter, rect(), radius, accent(colors), 2);
    } else if (hover() > 0 || isDown()) {
        // A pressed card is tinted at 0.04 × 2 = 0.08 whatever hover() says; otherwise the tint
        // follows the hover, 0.5 giving 0.02. A checked card shows neither.
        Surfaces::fill(painter, rect(), radius, primary(colors, 0.04 * (isDown() ? 2 : hover())));
    }

    const int width = rect().width() - 2 * padding;
    const ClampedText title(text(), StudioStyle::font(TextStyle::Headline), width, titleLines);
    title.paint(painter, {padding, padding - 1}, ink(colors, Ink::Primary));

    painter.setFont(StudioStyle::font(TextStyle::Callout));
    painter.setPen(ink(colors, Ink::Secondary));
    // Placed upwards from the strip: at the card height of 92 the strip starts at 92 - 12 - 6 =
    // 74, so the facts line ends 8 above it, at 66.
    const QRect facts(padding, m_strip->y() - 8 - painter.fontMetrics().height(), width,
                      painter.fontMetrics().height());
    painter.drawText(facts, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(m_facts, Qt::ElideRight, width));
}

void TemplateCard::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit useRequested();
}

void TemplateCard::keyPressEvent(QKeyEvent *event)
{
    // Return uses the template only while the focus is shown on the card; otherwise it goes to the
    // base class like other keys.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        emit stepRequested(event->key() == Qt::Key_Down ? 1 : -1);
    else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && Theme::showsFocus(this))
        emit useRequested();
    else
        HoverButton::keyPressEvent(event);
}

void TemplateCard::resizeEvent(QResizeEvent *event)
{
    HoverButton::resizeEvent(event);
    m_strip->setGeometry(padding, rect().height() - padding - stripHeight, rect().width() - 2 * padding, stripHeight);
}
