#pragma once

#include "richtext/MarkdownEditing.h"

#include <QObject>
#include <QPointer>

class MarkdownTextView;

/// The commands of one open editor, shared by its text view, its toolbar and its formula assistant.
/// Without a text view they do nothing.
class MarkdownEditorController : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void setTextView(MarkdownTextView *textView);

    void perform(MarkdownAction action);
    /// True when the caret was in a list, and Return has been dealt with.
    bool continueList();

    void cancelMathRequest();
    [[nodiscard]] MarkdownEditing::Formula selectedFormula() const;
    void insertFormula(const MarkdownEditing::Formula &formula);

signals:
    void mathRequested();
    void mathRequestEnded();

private:
    void shiftMathRequest(const QString &from, const QString &to);

    QPointer<MarkdownTextView> m_textView;
    /// What the formula being written will replace. The formula assistant is open for as long as there is one.
    std::optional<TextRange> m_mathRequest;
};
