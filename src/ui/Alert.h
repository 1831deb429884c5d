#pragma once

#include "ui/Sheet.h"
#include "ui/StudioButton.h"

#include <functional>

class QHBoxLayout;

/// A message or a question, in plain text. Escape and the window's close button choose nothing: they
/// emit `rejected`, as the cancel button does.
class Alert : public Sheet
{
    Q_OBJECT

public:
    Alert(const QString &title, const QString &message, QWidget *opener);

    /// Opens an alert whose one button is "Fermer".
    static Alert *inform(QWidget *opener, const QString &title, const QString &message);

    /// Opens a question with "Annuler" and one action, which runs only if `opener` still lives.
    static Alert *confirm(QWidget *opener, const QString &title, const QString &message, const QString &actionTitle,
                          StudioButton::Look look, const std::function<void()> &action);

    /// Buttons stand from left to right. This one closes the alert, then runs its action; a prominent one
    /// also answers to Return.
    StudioButton *addButton(const QString &title, StudioButton::Look look, const std::function<void()> &action = {});
    StudioButton *addCancelButton();

    [[nodiscard]] const QString &message() const { return m_message; }

private:
    QString m_message;
    QHBoxLayout *m_buttons;
};
