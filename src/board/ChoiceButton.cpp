/*
 * Keeps the name, tooltip and face of a button in step with an observed selection, and builds a
 * fresh menu of the choices at each click.
 */
#include "board/ChoiceButton.h"

#include <QPainter>

ChoiceButton::ChoiceButton(const ActivityChoice &choice, QWidget *parent)
    : HoverButton(parent)
    , m_choice(choice)
{
    connect(this, &HoverButton::clicked, this, &ChoiceButton::showMenu);
    choice.selection.observe(this, [this](const QString &) {
        // Reads the member, since the constructor's reference may be gone by then.
        setAccessibleName(m_choice.title + " : " + label());
        setToolTip(accessibleName());
        update();
    });
}

void ChoiceButton::paintFace(QPainter &painter)
{
    painter.setOpacity(1);
    paintChoice(painter);
}

void ChoiceButton::showMenu()
{
    QMenu *menu = Menus::create(this);
    Menus::addChoices(menu, m_choice.title, m_choice.choices, m_choice.selection, m_choice.symbols);
    Menus::showBelow(menu, this);
}
