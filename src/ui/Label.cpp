/*
 * Draws a label's text itself, so that a line wider than the label is elided, and leaves the
 * painting to QLabel only where a selection may have to be shown. The symbol sits in the left
 * contents margin, so the size hints, which include the margins, make room for it. The heading
 * role works through a dynamic property that the accessibility factory looks up.
 */
#include "ui/Label.h"

#include "ui/Icons.h"

#include <QAccessibleWidget>
#include <QtMath>

namespace {

constexpr int iconGap = 6;
constexpr auto headingProperty = "isHeading";

QAccessibleInterface *accessibleHeading(const QString &, QObject *object)
{
    auto *label = qobject_cast<Label *>(object);
    // A null answer lets Qt go on to its other factories, so ordinary labels keep their usual
    // role.
    return label && label->property(headingProperty).toBool() ? new QAccessibleWidget(label, QAccessible::Heading)
                                                              : nullptr;
}

}

Label::Label(const QString &text, TextStyle style, Ink ink, QWidget *parent)
    : Label(text, StudioStyle::font(style), ink, parent)
{
}

Label::Label(const QString &text, const QFont &font, Ink ink, QWidget *parent)
    : QLabel(parent)
    , m_ink(ink)
{
    setTextFormat(Qt::PlainText);
    setFont(font);
    setText(text);
}

void Label::setInk(Ink ink)
{
    m_ink = ink;
    update();
}

void Label::setIcon(const QString &key)
{
    m_icon = key;
    // The font must be sized in pixels, as `pixelSize()` is -1 otherwise. The margin is taken from
    // the font of this moment: a later change of font needs another call.
    setContentsMargins(key.isEmpty() ? 0 : Icons::extent(font().pixelSize() - 1) + iconGap, 0, 0, 0);
    update();
}

void Label::markAsHeading()
{
    // Qt may already know this label as a mere text. It installs a factory only once.
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(this)));
    QAccessible::installFactory(accessibleHeading);
    // The factory answers only for a label with this property, so it is set before the name, whose
    // change may make Qt ask for the interface.
    setProperty(headingProperty, true);
    setAccessibleName(text());
}

QSize Label::sizeHint() const
{
    if (wordWrap())
        return QLabel::sizeHint();
    // Rounded up, or a text of 80.2 pixels would get 80 and be elided at its own preferred width.
    const int width = qCeil(QFontMetricsF(font()).horizontalAdvance(singleLine()));
    return QSize(width, fontMetrics().height()).grownBy(contentsMargins());
}

QSize Label::minimumSizeHint() const
{
    // One long word must not widen the window.
    const QSize least =
        sizeHint().boundedTo({contentsMargins().left() + 3 * fontMetrics().height(), fontMetrics().height()});
    // A line that ends in "…" is still read; one whose margins are taken away is cut through.
    return wordWrap() ? least : QSize(least.width(), sizeHint().height());
}

void Label::paintEvent(QPaintEvent *event)
{
    // Only Qt can draw a selection, and it never elides.
    const bool isCut = !wordWrap() && sizeHint().width() > width();
    if (textInteractionFlags().testFlag(Qt::TextSelectableByMouse) && (hasSelectedText() || !isCut))
        return QLabel::paintEvent(event);

    QPainter painter(this);
    const QColor color = StudioStyle::ink(palette(), m_ink);
    const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine);
    const QString shown =
        wordWrap() ? text() : QFontMetricsF(font()).elidedText(singleLine(), m_elideMode, contentsRect().width());
    QRect drawn;
    painter.setPen(color);
    painter.drawText(contentsRect(), flags, shown, &drawn);
    if (!m_icon.isEmpty()) {
        const int indent = contentsMargins().left();
        // Placed from where the text was really drawn, so the symbol follows any alignment. With
        // an indent of 22 and a text drawn at 40, it takes 18 to 34 and leaves the gap of 6.
        Icons::paint(painter, QRect(drawn.left() - indent, drawn.top(), indent - iconGap, fontMetrics().height()),
                     m_icon, font().pixelSize() - 1, color);
    }
}

QString Label::singleLine() const
{
    return text().replace('\n', ' ');
}
