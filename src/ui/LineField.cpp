/*
 * Ties a line edit to a binding in both directions: typing writes to it, and its changes are
 * shown.
 */
#include "ui/LineField.h"

LineField::LineField(const QString &label, const Binding<QString> &text, QWidget *parent)
    : QLineEdit(parent)
{
    setAccessibleName(label);
    setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    setFixedHeight(32);
    setTextMargins(7, 0, 7, 0);
    connect(this, &QLineEdit::textEdited, this, [text](const QString &typed) { text.set(typed); });
    text.observe(this, [this](const QString &value) {
        // `setText` moves the caret to the end, so the echo of the user's own typing must not
        // reach it.
        if (value != this->text())
            setText(value);
    });
}
