#pragma once

#include "board/ActivityChoice.h"
#include "ui/HoverButton.h"

/// A button that opens the menu of a choice. Its tooltip and accessible name read "Groupe : Individuel".
class ChoiceButton : public HoverButton
{
    Q_OBJECT

public:
    ChoiceButton(const ActivityChoice &choice, QWidget *parent);

protected:
    [[nodiscard]] const Binding<QString> &selection() const { return m_choice.selection; }
    [[nodiscard]] QString value() const { return m_choice.selection.get(); }

    /// The label of the value, or the value itself when it is none of the choices.
    [[nodiscard]] QString label() const { return Pedagogy::label(value(), m_choice.choices); }

    /// In a read-only scenario the face is still there to be read, so it is not dimmed.
    void paintFace(QPainter &painter) final;
    virtual void paintChoice(QPainter &painter) = 0;

private:
    void showMenu();

    ActivityChoice m_choice;
};
