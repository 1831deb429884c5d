/*
 * Lays the board out as a table: the constructor gives the base layer a header and a trailing row
 * with the add button, and the build methods supply the rows for moments and activities. Painting
 * is split: the grid draws the background, shadow and card, and its child widgets paint over them.
 * The rows and the add button all work through the same BoardActions.
 */
#include "board/grid/ScenarioGrid.h"

#include "board/grid/GridActivityRow.h"
#include "board/grid/GridButtons.h"
#include "board/grid/GridMomentRows.h"
#include "ui/Surfaces.h"

#include <QBoxLayout>
#include <QPaintEvent>
#include <QPainter>

using namespace StudioStyle;

namespace {

constexpr int tableRadius = 14;
constexpr Surfaces::Shadow tableShadow{0.05, 10, 3};

// Indexed by GridColumns::Column, so the order here must follow that enum.
constexpr std::array<const char *, GridColumns::Count> titles{
    "#",
    "Type",
    "Durée",
    "Lieu",
    "Groupe",
    "Sync",
    "Enseignement",
    "Évaluation",
    "AIAS",
    "Description",
    "Consignes pour les élèves",
    "",
};

class HeaderRow : public QWidget
{
public:
    explicit HeaderRow(QWidget *parent)
        : QWidget(parent)
    {
        QFont font = StudioStyle::font(11, QFont::DemiBold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.45);
        setFont(font);
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        // The extra pixel is for the line that paintEvent draws along the bottom.
        return {GridColumns::minimumTableWidth, fontMetrics().height() + 2 * verticalPadding + 1};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The shape runs 14 pixels past the bottom, where the widget clips it, so only the top
        // corners look round. Its radius is 13, one less than the table's, because the border lies
        // one pixel outside the rows.
        Surfaces::fill(painter, rect().adjusted(0, 0, 0, tableRadius), tableRadius - 1, primary(palette(), 0.025));
        painter.fillRect(0, height() - 1, width(), 1, line(palette()));
        painter.setPen(ink(palette(), Ink::Secondary));
        const GridColumns columns(width());
        for (int index = 0; index < GridColumns::Count; ++index) {
            const auto column = GridColumns::Column(index);
            const QRect cell(columns.left(column), 0, columns.widths[column], height());
            painter.drawText(cell.adjusted(horizontalPadding, 0, -horizontalPadding, 0),
                             column == GridColumns::Number ? Qt::AlignCenter : Qt::AlignVCenter,
                             QString(titles[column]).toUpper());
        }
    }

private:
    static constexpr int horizontalPadding = 8;
    static constexpr int verticalPadding = 7;
};

}

// The grid keeps a reference to `actions`, which must therefore outlive it.
ScenarioGrid::ScenarioGrid(const BoardActions &actions, QWidget *parent)
    : BoardLayer(BoardMode::Grid, actions.scenario(), parent)
    , m_actions(actions)
{
    setEnds(new HeaderRow(this), addMomentRow());
}

int ScenarioGrid::cornerRadius(const BoardDrag &) const
{
    return 4;
}

MomentBlock *ScenarioGrid::buildMoment(const QString &id)
{
    return new GridMomentRows(id, m_actions, this);
}

BoardItem *ScenarioGrid::buildActivity(const QString &id)
{
    return new GridActivityRow(id, m_actions, this);
}

void ScenarioGrid::paintEvent(QPaintEvent *event)
{
    // The border lies just outside the rows, which are opaque.
    const QRect table = (arrangement().header.frame | arrangement().trailer.frame).adjusted(-1, -1, 1, 1);
    const QRect shape = Surfaces::trimmed(table, event->rect());
    QPainter painter(this);
    // Filled before the early return, so the exposed area gets its background even when no part of
    // the table is drawn.
    painter.fillRect(event->rect(), canvas(palette()));
    if (shape.isEmpty())
        return;
    Surfaces::paintShadow(painter, shape, tableRadius, tableShadow);
    Surfaces::paintCard(painter, shape, tableRadius, palette());
}

QWidget *ScenarioGrid::addMomentRow()
{
    auto *row = new QWidget(this);
    auto *add =
        new GridDashedButton("+ Ajouter un moment", {.fontSize = 12, .padding = {14, 6, 14, 6}, .radius = 6}, row);
    // With the grid as context, the connection ends with it, and the lambda cannot reach m_actions
    // through a dead grid.
    connect(add, &HoverButton::clicked, this, [this] { m_actions.addMoment(); });

    auto *items = new QHBoxLayout(row);
    items->setContentsMargins(12, 10, 12, 10);
    items->addWidget(add, 0, Qt::AlignLeft);
    return row;
}
