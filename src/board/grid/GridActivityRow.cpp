/*
 * Builds one activity's row out of cells bound to the scenario and places them by hand, without a
 * layout. The constructor fills an array with one cell for each column, and sizing and placement
 * both go through cellSize(), so the height that the row asks for agrees with where its cells end
 * up. A resize or a layout request from a cell places them all again. The row paints its own
 * ground, rule, tint and type dot around the cells, and its buttons hand their work to the shared
 * actions.
 */
#include "board/grid/GridActivityRow.h"

#include "board/BoardLayer.h"
#include "board/DurationField.h"
#include "board/drag/BoardHandle.h"
#include "board/grid/GridButtons.h"
#include "board/grid/GridPicker.h"
#include "board/grid/GridTextCell.h"
#include "model/ScenarioBindings.h"
#include "ui/Label.h"
#include "ui/Surfaces.h"

#include <QBoxLayout>
#include <QPainter>

using namespace StudioStyle;
using enum GridColumns::Column;

namespace {

// The least height of a row, rule included, however short its texts are.
constexpr int lowestHeight = 30;
constexpr int verticalPadding = 3;
constexpr int cellPadding = 2;
constexpr int stripWidth = 3;
constexpr int dotSide = 8;

// The columns that differ only in the field they edit; the constructor makes one picker from each
// entry.
constexpr struct
{
    GridColumns::Column column;
    const char *key;
    const char *title;
} pickers[] = {
    {Place, "locationMode", "Lieu"},
    {Group, "groupMode", "Groupe"},
    {Rhythm, "syncMode", "Rythme"},
    {Teaching, "teachingMode", "Enseignement"},
    {Evaluation, "evaluationMode", "Évaluation"},
};

/// The type's cell leaves room for its dot.
int indentOf(GridColumns::Column column)
{
    return column == Type ? cellPadding + dotSide : cellPadding;
}

}

GridActivityRow::GridActivityRow(QString id, const BoardActions &actions, QWidget *parent)
    : BoardItem(parent)
    , m_id(std::move(id))
    , m_actions(actions)
    , m_number(new Label({}, StudioStyle::font(11, QFont::DemiBold), Ink::Secondary, this))
{
    // Qt no longer clears the row before painting, so paintEvent() has to cover all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_number->setAlignment(Qt::AlignCenter);
    m_number->setToolTip("Glisser pour déplacer l’activité");
    m_number->setCursor(Qt::OpenHandCursor);
    BoardHandle::attach(m_number);

    // Cells are made in the order in which Tab visits them.
    const Binding<Activity> activity = ScenarioBindings::activity(actions.scenario(), m_id);
    const auto textCell = [&](const QString &label, const QString &key) {
        return new GridTextCell(label, ScenarioBindings::text(activity, key), StudioField::Lines::Multiple, this);
    };
    // Each column needs its entry here: placeCells() goes through all of them and cellSize() uses
    // the pointer unchecked.
    m_cells[Number] = m_number;
    m_cells[Type] = new GridPicker(ActivityChoice::type(activity), this);
    m_cells[Duration] = new DurationField(activity, DurationField::Look::Cell, this);
    for (const auto &[column, key, title] : pickers)
        m_cells[column] = new GridPicker(ActivityChoice::field(activity, key, title), this);
    m_cells[Aias] = new GridAIASPicker(activity, this);
    m_cells[Description] = textCell("Description de l’activité", "description");
    m_cells[Instructions] = textCell("Consignes pour les élèves", "instructions");
    m_cells[Actions] = makeButtons();

    // The tint colours both the strip and the dot, so a change of type repaints the row.
    ScenarioBindings::text(activity, "type").observe(this, [this](const QString &type) {
        m_tint = color(type);
        update();
    });
}

// Only the two text columns can make a row taller. The extra 1 is the rule at the bottom: texts 60
// high give 67, and texts 20 high give 27, raised to 30.
int GridActivityRow::heightForWidth(int width) const
{
    const GridColumns columns(width);
    const int texts = std::max(cellSize(Description, columns).height(), cellSize(Instructions, columns).height());
    return std::max(texts + 2 * verticalPadding + 1, lowestHeight);
}

// The index counts from zero, the number shown from one. Both arrows exist by now, since the
// constructor makes them.
void GridActivityRow::showPlace()
{
    m_number->setText(QString::number(place().index + 1));
    m_up->setEnabled(place().canMoveUp());
    m_down->setEnabled(place().canMoveDown());
}

QMenu *GridActivityRow::actionsMenu() const
{
    return m_actions.activityMenu(m_id, place());
}

bool GridActivityRow::event(QEvent *event)
{
    // With no layout on the row, a cell whose size hint changes sends its request here.
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
        placeCells();
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
        update();
    return BoardItem::event(event);
}

// The order matters: the hover tint goes over the ground, and the strip over the left end of the
// rule.
void GridActivityRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), surface(palette()));
    if (underMouse() && isEnabled())
        painter.fillRect(rect(), primary(palette(), 0.035));
    painter.fillRect(0, height() - 1, width(), 1, line(palette()));
    painter.fillRect(0, 0, stripWidth, height(), m_tint);
    const QRect type = m_cells[Type]->geometry();
    // The dot fills the room that indentOf() keeps free to the left of the type's cell, so it
    // moves with that cell.
    Surfaces::fill(painter, QRect(type.left() - dotSide, type.center().y() - dotSide / 2 + 1, dotSide, dotSide),
                   Surfaces::capsule, m_tint);
}

// Only the arrows are kept as members, because showPlace() enables and disables them as the row
// moves.
QWidget *GridActivityRow::makeButtons()
{
    auto *cell = new QWidget(this);
    m_up = new GridActionButton("Monter", "moveUp", cell);
    m_down = new GridActionButton("Descendre", "moveDown", cell);
    auto *duplicate = new GridActionButton("Dupliquer l’activité", "copy", cell);
    auto *remove = new GridActionButton("Supprimer l’activité", "close", cell, Ink::Danger);
    connect(m_up, &HoverButton::clicked, this, [this] { m_actions.moveActivity(m_id, -1); });
    connect(m_down, &HoverButton::clicked, this, [this] { m_actions.moveActivity(m_id, 1); });
    connect(duplicate, &HoverButton::clicked, this, [this] { m_actions.duplicateActivity(m_id); });
    connect(remove, &HoverButton::clicked, this, [this] { m_actions.askToRemoveActivity(m_id); });

    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins({});
    row->setSpacing(2);
    row->setAlignment(Qt::AlignCenter);
    for (QWidget *button : {m_up, m_down, duplicate, remove})
        row->addWidget(button);
    return cell;
}

// The size of a cell inside its column, less the indent and the padding: the type's column of 156
// leaves 144.
QSize GridActivityRow::cellSize(GridColumns::Column column, const GridColumns &columns) const
{
    const QWidget *cell = m_cells[column];
    const int width = columns.widths[column] - indentOf(column) - cellPadding;
    // The number is as tall as the row, so that the whole height can be grabbed. This reads the
    // current height, so heightForWidth() must not ask for this column.
    if (column == Number)
        return {width, height()};
    return {width, std::max(BoardLayer::heightOf(cell, width), cell->minimumHeight())};
}

void GridActivityRow::placeCells()
{
    const GridColumns columns(width());
    for (int index = 0; index < GridColumns::Count; ++index) {
        const auto column = GridColumns::Column(index);
        const QSize size = cellSize(column, columns);
        // Centred above the rule: in a row of 67, a cell of 60 starts at (67 - 1 - 60) / 2 = 3.
        const QPoint corner(columns.left(column) + indentOf(column), (height() - 1 - size.height()) / 2);
        m_cells[column]->setGeometry(QRect(corner, size));
    }
}
