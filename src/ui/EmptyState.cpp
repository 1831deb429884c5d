/*
 * Builds a column of symbol, title, sentence and button row, held in the middle by a stretch above
 * and one below. The sentence and the button row are kept as members because both can change after
 * construction.
 */
#include "ui/EmptyState.h"

#include "ui/FA.h"
#include "ui/Label.h"

#include <QBoxLayout>

EmptyState::EmptyState(const QString &title, const QString &icon, const QString &description, QWidget *parent)
    : QWidget(parent)
    , m_description(new Label(description, TextStyle::Body, Ink::Secondary))
    , m_buttons(new QHBoxLayout)
{
    auto *heading = new SectionTitle(title);
    // The cast gives both entries the same type, which the braced list needs.
    for (Label *label : {static_cast<Label *>(heading), m_description}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
    }
    m_buttons->setSpacing(10);
    m_buttons->setAlignment(Qt::AlignHCenter);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 32, 24, 32);
    column->setSpacing(8);
    column->addStretch();
    column->addWidget(new FA(icon, 36, Ink::Tertiary), 0, Qt::AlignHCenter);
    column->addSpacing(8);
    column->addWidget(heading);
    column->addWidget(m_description);
    column->addLayout(m_buttons);
    column->addStretch();
}

void EmptyState::setDescription(const QString &description)
{
    m_description->setText(description);
}

void EmptyState::addButton(QWidget *button)
{
    // The gap above the buttons comes with the first of them, so a row without buttons has no
    // margin.
    m_buttons->setContentsMargins(0, 12, 0, 0);
    m_buttons->addWidget(button);
}
