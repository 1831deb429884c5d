/*
 * Turns commands into edits of the text view, and keeps track of the range that a pending formula
 * will replace. `perform` opens a formula request, `shiftMathRequest` moves its range as the text
 * changes, and `insertFormula` or `cancelMathRequest` ends it.
 */
#include "ui/markdown/MarkdownEditorController.h"

#include "richtext/TextSelectionShift.h"
#include "ui/markdown/MarkdownTextView.h"

void MarkdownEditorController::setTextView(MarkdownTextView *textView)
{
    m_textView = textView;
    connect(textView, &MarkdownTextView::textReplaced, this, &MarkdownEditorController::shiftMathRequest);
}

void MarkdownEditorController::perform(MarkdownAction action)
{
    if (!m_textView)
        return;
    m_textView->setFocus();
    // An action that yields no edit asks for a formula instead; while one request is pending, a
    // second is ignored.
    if (const auto edit = MarkdownEditing::perform(action, m_textView->text(), m_textView->selection())) {
        m_textView->apply(*edit);
    } else if (!m_mathRequest) {
        m_mathRequest = m_textView->selection();
        emit mathRequested();
    }
}

bool MarkdownEditorController::continueList()
{
    if (!m_textView)
        return false;
    const auto edit = MarkdownEditing::continueList(m_textView->text(), m_textView->selection());
    if (edit)
        m_textView->apply(*edit);
    return edit.has_value();
}

void MarkdownEditorController::cancelMathRequest()
{
    // Cleared before the signal, so listeners find no request left, and a second call emits
    // nothing.
    if (std::exchange(m_mathRequest, std::nullopt))
        emit mathRequestEnded();
}

MarkdownEditing::Formula MarkdownEditorController::selectedFormula() const
{
    if (!m_textView || !m_mathRequest)
        return {};
    return MarkdownEditing::selectedFormula(m_textView->text(), *m_mathRequest);
}

void MarkdownEditorController::insertFormula(const MarkdownEditing::Formula &formula)
{
    // Copied first, because `cancelMathRequest` clears it.
    const std::optional<TextRange> range = m_mathRequest;
    cancelMathRequest();
    if (!m_textView || !range)
        return;
    m_textView->setFocus();
    if (const auto edit = MarkdownEditing::insertFormula(formula, m_textView->text(), *range))
        m_textView->apply(*edit);
}

void MarkdownEditorController::shiftMathRequest(const QString &from, const QString &to)
{
    if (!m_mathRequest)
        return;
    const QString selected = from.mid(m_mathRequest->start, m_mathRequest->length);
    // If "x+1" was selected and the adjusted range starts at 10 with the 6 characters "so x+1",
    // its end is 16, and the range becomes start 13, length 3. If the range no longer ends with
    // the selected text, it stays as adjusted.
    TextRange range = TextSelectionShift::adjusted(*m_mathRequest, from, to);
    // A selection takes in what is written right in front of it, but the formula must not replace that.
    if (to.mid(range.start, range.length).endsWith(selected))
        range = {range.end() - selected.size(), selected.size()};
    m_mathRequest = range;
}
