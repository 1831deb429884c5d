/*
 * A text field that rests as a single elided line and opens into an editor when it gets the focus.
 * setOpen() is the one place that switches between the two states, and painting and the wheel
 * follow m_open. Closing is put off while a mouse button is down: an application-wide event filter
 * waits for the release. The frame is painted on the widget itself, the text on its viewport.
 */
#include "board/grid/GridTextCell.h"

#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

using namespace StudioStyle;

namespace {

constexpr double radius = 4;
// An open cell shows up to this many lines.
constexpr int mostLines = 8;
// Bounds the text that is searched and measured at each paint of a resting cell.
constexpr qsizetype longestShownLine = 500;

}

GridTextCell::GridTextCell(const QString &label, const Binding<QString> &text, Lines lines, QWidget *parent)
    : StudioField(label, text, lines, Look::Plain, parent)
    , m_openLines(lines == Lines::Single ? 1 : mostLines)
{
    setFont(StudioStyle::font(12));
    setViewportMargins(6, 4, 6, 4);
    setLineRange(1, 1);
    setResting(true);
    // A resting cell shows one line at most, so the tooltip carries the whole text, or the label
    // when there is none.
    text.observe(this, [this, label](const QString &whole) { setToolTip(whole.isEmpty() ? label : whole); });
}

bool GridTextCell::event(QEvent *event)
{
    // In a scroll area paintEvent() serves the viewport, so the frame around it has to be painted
    // from here.
    if (event->type() == QEvent::Paint)
        paintFrame();
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
        update();
    return StudioField::event(event);
}

bool GridTextCell::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        qApp->removeEventFilter(this);
        // The filter sees the release before its target does. The zero timer lets the click finish
        // before the rows move, and asking for the focus again keeps the cell open if it has come
        // back meanwhile.
        QTimer::singleShot(0, this, [this] { setOpen(hasFocus()); });
    }
    return StudioField::eventFilter(watched, event);
}

void GridTextCell::focusInEvent(QFocusEvent *event)
{
    setOpen(true);
    StudioField::focusInEvent(event);
}

void GridTextCell::focusOutEvent(QFocusEvent *event)
{
    StudioField::focusOutEvent(event);
    // Its own menu, or a look at another window, does not end the edit.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    // Closing moves the rows below, which must wait for the end of a click on one of them.
    if (QApplication::mouseButtons())
        qApp->installEventFilter(this);
    else
        setOpen(false);
}

void GridTextCell::paintEvent(QPaintEvent *event)
{
    if (m_open)
        return StudioField::paintEvent(event);
    const QString whole = text();
    // Cut before the search for a line break, so a very long text costs little. "Lire\nÉcrire" is
    // shown as "Lire …".
    const QString firstLine = whole.isEmpty() ? placeholderText() : whole.left(longestShownLine).section('\n', 0, 0);
    const QString shown = whole.contains('\n') ? firstLine + " …" : firstLine;
    QPainter painter(viewport());
    painter.setPen(ink(palette(), whole.isEmpty() ? Ink::Tertiary : Ink::Primary));
    painter.drawText(viewport()->rect(), Qt::TextSingleLine,
                     QFontMetricsF(font()).elidedText(shown, Qt::ElideRight, viewport()->width()));
}

// At rest the wheel event is left to the parent, so that scrolling does not stop over a cell.
void GridTextCell::wheelEvent(QWheelEvent *event)
{
    if (m_open)
        StudioField::wheelEvent(event);
    else
        event->ignore();
}

void GridTextCell::setOpen(bool open)
{
    m_open = open;
    setResting(!open);
    setLineRange(1, open ? m_openLines : 1);
    if (!open) {
        // The next click must land on the letters that the cell shows at rest.
        horizontalScrollBar()->setValue(0);
        // Editing may have scrolled the text, and the resting face always shows its beginning.
        verticalScrollBar()->setValue(0);
    }
    update();
}

void GridTextCell::paintFrame()
{
    // A cell at rest has a frame only under the pointer, and a disabled one not even then.
    if (!m_open && !(underMouse() && isEnabled()))
        return;
    QPainter painter(this);
    Surfaces::fill(painter, rect(), radius, primary(palette(), 0.05));
    if (m_open)
        Surfaces::stroke(painter, rect(), radius, faded(ink(palette(), Ink::Accent), 0.8), 2);
    else
        Surfaces::stroke(painter, rect(), radius, line(palette()));
}
