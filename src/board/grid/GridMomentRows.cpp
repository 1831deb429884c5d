/*
 * Builds the two rows that frame a moment in the grid, its heading and its add button, and hands
 * them to the base class as parts. Title and duration follow the scenario through bindings, while
 * the number comes from the moment's place and is written by showPlace(). The clicks go to the
 * shared actions with the moment's id. The block paints the grounds and rules behind its rows,
 * which are plain widgets.
 */
#include "board/grid/GridMomentRows.h"

#include "board/drag/BoardHandle.h"
#include "board/grid/GridButtons.h"
#include "board/grid/GridTextCell.h"
#include "core/FrenchNumber.h"
#include "model/ScenarioBindings.h"
#include "ui/Label.h"

#include <QBoxLayout>
#include <QPainter>

using namespace StudioStyle;

namespace {

// The same for each moment, so a long title does not push the duration aside.
constexpr int titleWidth = 260;

}

GridMomentRows::GridMomentRows(QString id, const BoardActions &actions, QWidget *parent)
    : MomentBlock(parent)
    , m_id(std::move(id))
    , m_actions(actions)
{
    // C++ leaves open which of the two calls runs first, so neither may rely on what the other
    // makes.
    setParts(momentRow(), addActivityRow());
}

// The width is reserved for as many zeros as the number has digits: MOMENT 11 and MOMENT 12 both
// get the room of MOMENT 00. Numbers with one digit and with two still differ.
void GridMomentRows::showPlace()
{
    const QString number = QString::number(place().index + 1);
    m_number->setText("MOMENT " + number);
    // Digits differ in width, and the titles should line up all the same.
    m_number->setMinimumWidth(m_number->fontMetrics().horizontalAdvance("MOMENT " + QString(number.size(), '0')) + 2);
    m_add->setAccessibleName("Ajouter une activité au moment " + number);
}

QMenu *GridMomentRows::actionsMenu() const
{
    return m_actions.momentMenu(m_id, place());
}

// Only the ground is limited to the exposed area; the tint and the rules are drawn in full and
// clipped by Qt.
void GridMomentRows::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), surface(palette()));
    painter.fillRect(head()->geometry(), primary(palette(), 0.025));
    for (const QWidget *row : {head(), foot()})
        painter.fillRect(0, row->geometry().bottom(), width(), 1, line(palette()));
}

QWidget *GridMomentRows::momentRow()
{
    const Binding<Moment> moment = ScenarioBindings::moment(m_actions.scenario(), m_id);
    auto *row = new QWidget(this);

    QFont numberFont = StudioStyle::font(11, QFont::Bold);
    // The width that showPlace() measures includes this spacing, because it uses the label's own
    // metrics.
    numberFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.55);
    // Made without a parent, like the duration below; adding them to the layout gives them to the
    // row.
    m_number = new Label({}, numberFont, Ink::Secondary);
    m_number->setToolTip("Glisser pour déplacer le moment");
    m_number->setCursor(Qt::OpenHandCursor);
    BoardHandle::attach(m_number);

    auto *title =
        new GridTextCell("Titre du moment", ScenarioBindings::text(moment, "title"), StudioField::Lines::Single, row);
    // Has to follow the construction of the cell, which sets a font of its own.
    title->setFont(StudioStyle::font(13, QFont::DemiBold));
    title->setFixedWidth(titleWidth);

    auto *duration = new Label({}, TextStyle::Caption, Ink::Secondary);
    // The label is a descendant of this block, the context of the observer.
    moment.observe(
        this, [duration](const Moment &shown) { duration->setText("— " + FrenchNumber::minutes(shown.duration())); });

    auto *duplicate = new GridActionButton("Dupliquer le moment", "copy", row);
    connect(duplicate, &HoverButton::clicked, this, [this] { m_actions.duplicateMoment(m_id); });

    auto *items = new QHBoxLayout(row);
    items->setContentsMargins(10, 5, 10, 6);
    items->setSpacing(6);
    items->addWidget(m_number);
    items->addWidget(title);
    items->addWidget(duration);
    items->addWidget(duplicate);
    // Takes up the spare width, so the items stay together at the left.
    items->addStretch();
    return row;
}

QWidget *GridMomentRows::addActivityRow()
{
    auto *row = new QWidget(this);
    m_add = new GridDashedButton("+ Activité", {.fontSize = 11, .padding = {10, 3, 10, 3}, .radius = 4}, row);
    // Stretches the button over the row, which makes it a wide target for the pointer.
    m_add->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_add->setToolTip("Déposer une activité ici pour la placer à la fin de ce moment");
    connect(m_add, &HoverButton::clicked, this, [this] { m_actions.addActivity(m_id); });

    auto *items = new QHBoxLayout(row);
    items->setContentsMargins(4, 3, 4, 4);
    items->addWidget(m_add);
    return row;
}
