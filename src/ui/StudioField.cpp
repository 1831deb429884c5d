#include "ui/StudioField.h"

#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextLayout>
#include <QtMath>

namespace {

bool isByTabKey(const QFocusEvent &event)
{
    return event.reason() == Qt::TabFocusReason || event.reason() == Qt::BacktabFocusReason;
}

}

StudioField::StudioField(const QString &label, const Binding<QString> &text, Lines lines, Look look, QWidget *parent)
    : PlainTextEdit(label, text, parent)
    , m_lines(lines)
    , m_look(look)
    , m_focusRing(this, 150)
{
    setUndoRedoEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(0);
    if (look == Look::Filled)
        setViewportMargins(10, 8, 10, 8);

    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(lines != Lines::Single);
    setSizePolicy(policy);
    if (lines == Lines::Single)
        setLineWrapMode(QTextEdit::NoWrap);
    else
        setLineRange(lines == Lines::Multiple ? 2 : 1, 20);

    connect(this, &PlainTextEdit::textReplaced, this, [this] {
        if (heightForWidth(width()) != height())
            updateGeometry();
    });
}

void StudioField::setLineRange(int minimum, int maximum)
{
    m_minimumLines = minimum;
    m_maximumLines = maximum;
    updateGeometry();
}

int StudioField::heightForWidth(int width) const
{
    const QMargins padding = viewportMargins();
    return heightOfLines(std::max(lineCount(width - padding.left() - padding.right()), m_minimumLines));
}

QSize StudioField::sizeHint() const
{
    return {160, heightForWidth(width())};
}

QSize StudioField::minimumSizeHint() const
{
    return {40, heightOfLines(m_minimumLines)};
}

bool StudioField::event(QEvent *event)
{
    if (m_look == Look::Filled && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        m_focusRing.setOn(hasFocus());
    if (m_look == Look::Filled && event->type() == QEvent::Paint)
        paintFill();
    // A fixed height is that of the size hint, which depends on the width.
    if (event->type() == QEvent::Resize && heightForWidth(width()) != height())
        updateGeometry();
    return PlainTextEdit::event(event);
}

void StudioField::focusInEvent(QFocusEvent *event)
{
    PlainTextEdit::focusInEvent(event);
    // A dialog that opens feigns the Tab key on its first field, before that field has the focus.
    if (m_lines != Lines::Multiple && isByTabKey(*event) && hasFocus())
        selectAll();
}

/// The selection stays while a menu or another window has the focus.
void StudioField::focusOutEvent(QFocusEvent *event)
{
    PlainTextEdit::focusOutEvent(event);
    if (textCursor().hasSelection() && (isByTabKey(*event) || event->reason() == Qt::MouseFocusReason))
        select({selection().start, 0});
    if (m_lines == Lines::Single)
        horizontalScrollBar()->setValue(0);
}

void StudioField::keyPressEvent(QKeyEvent *event)
{
    if (m_lines != Lines::Multiple && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        event->ignore();
    else
        PlainTextEdit::keyPressEvent(event);
}

/// Only the editor can draw a caret or a selection, and it never elides.
void StudioField::paintEvent(QPaintEvent *event)
{
    if (!isCut())
        return PlainTextEdit::paintEvent(event);
    QPainter painter(viewport());
    painter.setFont(font());
    painter.setPen(palette().color(text().isEmpty() ? QPalette::PlaceholderText : QPalette::Text));
    painter.drawText(viewport()->rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     QFontMetricsF(font()).elidedText(shownLine(), Qt::ElideRight, viewport()->width()));
}

/// The text on one line, or the label while there is none, which the editor would otherwise wrap.
QString StudioField::shownLine() const
{
    const QString line = text();
    return line.isEmpty() ? placeholderText() : QString(line).replace('\n', ' ');
}

bool StudioField::isCut() const
{
    return m_lines == Lines::Single && !hasFocus() && !textCursor().hasSelection()
           && QFontMetricsF(font()).horizontalAdvance(shownLine()) > viewport()->width();
}

void StudioField::insertFromMimeData(const QMimeData *source)
{
    static const QRegularExpression lineBreaks(R"(\R+)");
    insertPlainText(m_lines == Lines::Multiple ? source->text() : source->text().replace(lineBreaks, " "));
    ensureCursorVisible();
}

/// Counts no further than the maximum.
int StudioField::lineCount(int textWidth) const
{
    if (m_maximumLines == 1)
        return 1;
    // No glyph is narrower than half a pixel: the rest of a very long text would only take time to lay out.
    const qsizetype room = (qsizetype(m_maximumLines) + 1) * (2 * qsizetype(std::max(textWidth, 1)) + 1);
    QTextLayout layout(text().left(room).replace('\n', QChar::LineSeparator), font());
    layout.setTextOption(document()->defaultTextOption());
    layout.beginLayout();
    while (layout.lineCount() < m_maximumLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(textWidth);
    }
    layout.endLayout();
    return layout.lineCount();
}

int StudioField::heightOfLines(int count) const
{
    return count * qCeil(QFontMetricsF(font()).lineSpacing()) + viewportMargins().top() + viewportMargins().bottom();
}

void StudioField::paintFill()
{
    QPainter painter(this);
    Surfaces::fill(painter, rect(), Surfaces::fieldRadius, StudioStyle::field(palette()));
    Surfaces::paintFocusRing(painter, rect(), Surfaces::fieldRadius, palette(), m_focusRing.value());
}
