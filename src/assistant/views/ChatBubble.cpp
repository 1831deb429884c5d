/*
 * Shows a message in a read-only text editor fitted to its text, and paints the bubble behind it.
 * `heightForWidth` and `resizeEvent` both rely on `textSize`, so the height promised to the layout
 * matches the geometry set later.
 */
#include "assistant/views/ChatBubble.h"

#include "ui/PlainTextEdit.h"
#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"

#include <QTextBlock>
#include <QtMath>

namespace {

constexpr QMargins padding(13, 9, 13, 9);
constexpr int radius = 17;
constexpr int leastFreeWidth = 40;
constexpr int lineHeight = 18;

}

ChatBubble::ChatBubble(const QString &text, AssistantTurn::Role role, QWidget *parent)
    : QWidget(parent)
    , m_isTeacher(role == AssistantTurn::Role::User)
    , m_text(new PlainTextEdit(m_isTeacher ? "Vous" : "Assistant", Binding<QString>::holding(text), this))
{
    m_text->setReadOnly(true);
    m_text->setFocusPolicy(Qt::ClickFocus);
    m_text->setAcceptDrops(false);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setUndoRedoEnabled(false);
    m_text->document()->setDocumentMargin(0);
    QTextBlockFormat spacing;
    spacing.setLineHeight(lineHeight, QTextBlockFormat::FixedHeight);
    QTextCursor whole(m_text->document());
    whole.select(QTextCursor::Document);
    whole.mergeBlockFormat(spacing);
    // Cloned after the margin and the line height are set, so that it measures with the same
    // format as the text on show.
    m_gauge = m_text->document()->clone(this);
    if (m_isTeacher)
        showOnAccent();

    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int ChatBubble::heightForWidth(int width) const
{
    return textSize(width).grownBy(padding).height();
}

void ChatBubble::resizeEvent(QResizeEvent *)
{
    const QSize size = textSize(width());
    // In a row 400 wide, a text 101 wide starts at 400 - 13 - 101 = 286 for the teacher, and at 13
    // for the assistant.
    m_text->setGeometry(
        {{m_isTeacher ? width() - padding.right() - size.width() : padding.left(), padding.top()}, size});
}

void ChatBubble::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Surfaces::fill(painter, m_text->geometry() + padding, radius,
                   m_isTeacher ? StudioStyle::accent(palette()) : StudioStyle::primary(palette(), 0.07));
}

QSize ChatBubble::textSize(int rowWidth) const
{
    // An unknown width inserts an invalid size, which is then measured. Entries are never dropped,
    // which relies on the text staying as constructed.
    QSize &size = m_textSizes[rowWidth];
    if (!size.isValid()) {
        // A row of 400 leaves 400 - 40 - 13 - 13 = 334 for the text. Below 84 the room stays at
        // 18, never zero or negative.
        const int room = std::max(rowWidth - leastFreeWidth - padding.left() - padding.right(), lineHeight);
        m_gauge->setTextWidth(room);
        // Rounded up, as losing a fraction could wrap the last word.
        size = {std::min(qCeil(m_gauge->idealWidth()), room), qCeil(m_gauge->size().height())};
    }
    return size;
}

/// The usual selection is of the bubble's own colour.
void ChatBubble::showOnAccent()
{
    QPalette colors;
    colors.setColor(QPalette::Text, Qt::white);
    colors.setColor(QPalette::Highlight, Qt::white);
    colors.setColor(QPalette::HighlightedText, StudioStyle::accent(palette()));
    m_text->setPalette(colors);
}
