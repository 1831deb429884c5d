/*
 * Leaves subclasses only the face to paint: paintEvent sets the opacity for a disabled button,
 * calls paintFace and draws the focus ring on top. Pointer events drive a Fade, which repaints the
 * button and which the face reads through hover().
 */
#include "ui/HoverButton.h"

#include "ui/PlainText.h"
#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"
#include "ui/Theme.h"

#include <QKeyEvent>

HoverButton::HoverButton(QWidget *parent)
    : QPushButton(parent)
    , m_hover(this, 120)
{
    // In a dialog a push button would otherwise become the default one as it gets the focus, and
    // take Return.
    setAutoDefault(false);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void HoverButton::setTitle(const QString &title)
{
    setAccessibleName(title);
    setText(PlainText::withoutMnemonic(title));
}

double HoverButton::hover() const
{
    return isEnabled() ? m_hover.value() : 0;
}

bool HoverButton::event(QEvent *event)
{
    // Hiding ends the hover as well, so a button that is shown again does not start out lit.
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave || event->type() == QEvent::Hide)
        m_hover.setOn(event->type() == QEvent::Enter);
    return QPushButton::event(event);
}

void HoverButton::keyPressEvent(QKeyEvent *event)
{
    // A button that merely got the focus from a click leaves Return to the sheet's default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && clicksOnReturn()
        && Theme::showsFocus(this))
        click();
    else
        QPushButton::keyPressEvent(event);
}

void HoverButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(isEnabled() ? 1 : StudioStyle::disabledOpacity);
    paintFace(painter);
    Surfaces::paintFocusRing(painter, rect(), cornerRadius(), palette(), Theme::showsFocus(this));
}
