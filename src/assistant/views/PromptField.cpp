/*
 * Keeps a plain-text editor as tall as its content and turns an unmodified Return into a signal
 * instead of a new line. When the document's size changes, fitText sets a new fixed height; when
 * the widget is resized, fitPlaceholder cuts the hint to the new width.
 */
#include "assistant/views/PromptField.h"

#include "ui/Keys.h"

#include <QAbstractTextDocumentLayout>
#include <QtMath>

namespace {

constexpr auto invitation = "Décrivez ce que vous souhaitez…";
constexpr int maximumLines = 8;
constexpr QMargins padding(2, 6, 0, 6);

}

PromptField::PromptField(const Binding<QString> &text, QWidget *parent)
    : PlainTextEdit(invitation, text, parent)
{
    setToolTip("Retour pour envoyer ; Maj+Retour pour insérer une nouvelle ligne.");
    // Files are for the composer, where the editor would insert their addresses.
    setAcceptDrops(false);
    setViewportMargins(padding);
    document()->setDocumentMargin(0);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &PromptField::fitText);
    fitText();
}

void PromptField::setHasAttachments(bool hasAttachments)
{
    m_hasAttachments = hasAttachments;
    fitPlaceholder();
}

void PromptField::keyPressEvent(QKeyEvent *event)
{
    if (Keys::isPlainReturn(*event))
        emit submitted();
    else
        PlainTextEdit::keyPressEvent(event);
}

void PromptField::resizeEvent(QResizeEvent *event)
{
    PlainTextEdit::resizeEvent(event);
    fitPlaceholder();
}

/// Qt would wrap its last word onto a line that is not shown.
void PromptField::fitPlaceholder()
{
    const QString text = m_hasAttachments ? "Ajoutez une consigne (facultatif)…" : invitation;
    setPlaceholderText(QFontMetricsF(font()).elidedText(text, Qt::ElideRight, viewport()->width()));
}

void PromptField::fitText()
{
    const int line = qCeil(QFontMetricsF(font()).height());
    const int needed = qCeil(document()->size().height());
    // The bar comes only past eight lines: with a line of 17 pixels, 136 pixels of text still do
    // without it and 137 bring it in.
    setVerticalScrollBarPolicy(needed > maximumLines * line ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // The margins are added after clamping: with the same line, the height stays between 17 + 12 =
    // 29 and 136 + 12 = 148.
    setFixedHeight(std::clamp(needed, line, maximumLines * line) + padding.top() + padding.bottom());
}
