/*
 * Shows a text beside an icon, both in the colour of the message's tone. The label sits in a
 * layout whose left margin is kept free for the icon, which the widget paints itself.
 */
#include "ui/StatusMessage.h"

#include "ui/Icons.h"
#include "ui/Label.h"

namespace {

constexpr double iconSize = 11;
constexpr int iconGap = 6;

}

StatusMessage::StatusMessage(QWidget *parent)
    : QWidget(parent)
    , m_text(new Label({}, TextStyle::Callout))
{
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Icons::extent(iconSize) + iconGap, 0, 0, 0);
    row->addWidget(m_text);
    hide();
}

void StatusMessage::setMessage(const QString &text, Tone tone)
{
    // The tone is stored before tint() runs, which reads it through color().
    m_tone = tone;
    m_text->setText(text);
    tint();
    setVisible(!text.isEmpty());
}

void StatusMessage::changeEvent(QEvent *event)
{
    // The label holds its colours in a palette of its own, so they must be worked out anew when
    // the theme changes.
    if (event->type() == QEvent::PaletteChange)
        tint();
}

void StatusMessage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The box is as high as one line of text, so the icon stays beside the first line when the
    // text wraps.
    Icons::paint(painter, QRect(0, 0, Icons::extent(iconSize), m_text->fontMetrics().height()),
                 m_tone == Tone::Failure ? "warning" : "info", iconSize, color());
}

QColor StatusMessage::color() const
{
    return StudioStyle::ink(palette(), m_tone == Tone::Failure ? Ink::Danger : Ink::Secondary);
}

/// A selectable label is painted by Qt, in the colour of its palette.
void StatusMessage::tint()
{
    QPalette tinted;
    tinted.setColor(QPalette::WindowText, color());
    tinted.setColor(QPalette::Text, color());
    m_text->setPalette(tinted);
    update();
}
