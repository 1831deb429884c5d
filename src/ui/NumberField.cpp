/*
 * Keeps typed text apart from the bound value until editing finishes, with QLineEdit's modified
 * flag telling whether something is pending. `showValue` ends each edit, since `setText` clears
 * that flag.
 */
#include "ui/NumberField.h"

#include "core/FrenchNumber.h"

#include <QKeyEvent>

NumberField::NumberField(const QString &label, const Binding<double> &value, double minimum, double maximum,
                         QWidget *parent)
    : QLineEdit(parent)
    , m_value(value)
    , m_minimum(minimum)
    , m_maximum(maximum)
{
    setAccessibleName(label);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::editingFinished, this, &NumberField::commit);
    value.observe(this, [this](double) {
        // A change from elsewhere must not overwrite a number being typed.
        if (!isModified())
            showValue();
    });
}

bool NumberField::event(QEvent *event)
{
    // With nothing typed, Undo and Redo are the document's.
    if (event->type() == QEvent::ShortcutOverride && !isModified()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Left unaccepted, the key goes on to the window's shortcuts; QLineEdit would claim it.
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo))
            return false;
    }
    return QLineEdit::event(event);
}

void NumberField::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && isModified())
        showValue();
    else
        QLineEdit::keyPressEvent(event);
}

void NumberField::commit()
{
    const std::optional<double> typed = isModified() ? FrenchNumber::parse(text()) : std::nullopt;
    // With limits of 0 and 20, a typed 25 is written as 20.
    if (typed)
        m_value.set(std::clamp(*typed, m_minimum, m_maximum));
    // Also after a text that is no number, which gives way to the stored value.
    showValue();
}

void NumberField::showValue()
{
    setText(FrenchNumber::ungrouped(m_value.get()));
}
