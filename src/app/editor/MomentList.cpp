/*
 * Shows the moments of a scenario as a scrolling list and reports which one the user presses or
 * asks a menu for. Scenario changes flow from the binding into a model, which works out the
 * smallest set of row changes; a delegate then paints the rows from the model's roles. Mouse,
 * keyboard and menu handlers read the moment's id back through IdRole and emit it, so listeners
 * get an id that stays meaningful when rows shift.
 */
#include "app/editor/MomentList.h"

#include "app/editor/SidebarRow.h"
#include "core/FrenchNumber.h"
#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"
#include "ui/Theme.h"

#include <QAbstractItemDelegate>

using namespace StudioStyle;

namespace {

enum Role { IdRole = Qt::UserRole, TypeRole, DurationRole };

class MomentModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    /// Rows come and go at the end, and the others are updated in place, so the list keeps its scroll position.
    void show(const QList<Moment> &moments)
    {
        // Row counts are settled first, contents after. Going from A, B, C to A, C removes the
        // last row, then writes C over B in row 1 and reports that row alone.
        const int before = rowCount({});
        const int after = int(moments.size());
        if (after > before) {
            // Qt takes an inclusive range here: growing from 3 moments to 5 announces rows 3 to 4.
            // The list itself must change between the begin and end calls, or the view's idea of
            // the rows and the model's would part.
            beginInsertRows({}, before, after - 1);
            m_moments += moments.sliced(before);
            endInsertRows();
        } else if (after < before) {
            beginRemoveRows({}, after, before - 1);
            m_moments.resize(after);
            endRemoveRows();
        }
        for (int row = 0; row < after; ++row) {
            // The stored moment is replaced even when the two look alike, so later reads see the
            // current data; only the repaint signal is spared. Rows appended just above compare
            // equal to themselves and send nothing.
            if (!lookAlike(std::exchange(m_moments[row], moments[row]), moments[row]))
                emit dataChanged(index(row), index(row));
        }
    }

    [[nodiscard]] int rowCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : int(m_moments.size());
    }

    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override
    {
        // The row is used unchecked, so callers must pass a valid index; the handlers below test
        // isValid() first.
        const Moment &moment = m_moments[index.row()];
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            // A title is painted on a single line, so its line breaks become spaces.
            return moment["title"].isEmpty() ? Scenario::untitled : moment["title"].replace('\n', ' ');
        case IdRole:
            return moment.id();
        case TypeRole:
            return moment.mainType();
        case DurationRole:
            return FrenchNumber::minutes(moment.duration());
        default:
            return {};
        }
    }

private:
    /// The list repaints all its rows for a change to one, so typing in an activity must not count as one.
    [[nodiscard]] static bool lookAlike(const Moment &left, const Moment &right)
    {
        // Compares what the delegate paints from the moment. Anything new that data() offers for
        // painting must be added here too, or its changes will not reach the screen. The id can
        // stay out because it is read from the model at the moment of a press.
        return left == right
               || (left["title"] == right["title"] && left.duration() == right.duration()
                   && left.mainType() == right.mainType());
    }

    QList<Moment> m_moments;
};

class MomentDelegate : public QAbstractItemDelegate
{
public:
    using QAbstractItemDelegate::QAbstractItemDelegate;

    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // The same height for any index, which setUniformItemSizes(true) in the list relies on.
        return {0, SidebarRow::height};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (option.state.testFlag(QStyle::State_MouseOver))
            Surfaces::fill(*painter, option.rect, SidebarRow::radius, primary(option.palette, 0.05));
        if (option.state.testFlag(QStyle::State_HasFocus) && Theme::showsFocus(option.widget))
            Surfaces::paintFocusRing(*painter, option.rect, SidebarRow::radius, option.palette);
        paintNumber(*painter, SidebarRow::symbolRect(option.rect), index);
        paintTexts(*painter, SidebarRow::textRect(option.rect), option.palette, index);
    }

private:
    static void paintNumber(QPainter &painter, const QRect &badge, const QModelIndex &index)
    {
        const QString number = QString::number(index.row() + 1);
        Surfaces::fill(painter, badge, 6, color(index.data(TypeRole).toString()));
        // Numbers from 100 up take the smaller font to fit the badge.
        painter.setFont(font(number.size() > 2 ? TextStyle::Caption2 : TextStyle::Caption, QFont::Bold));
        painter.setPen(Qt::white);
        painter.drawText(badge, Qt::AlignCenter, number);
    }

    static void paintTexts(QPainter &painter, const QRect &area, const QPalette &palette, const QModelIndex &index)
    {
        QRect duration;
        painter.setFont(font(TextStyle::Caption));
        painter.setPen(ink(palette, Ink::Secondary));
        // Drawn before the title because drawText() reports the space it took, and the title gets
        // what remains: in an area 200 wide, a duration 40 wide leaves 200 - 40 - 6 = 154.
        painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter, index.data(DurationRole).toString(), &duration);

        const int room = area.width() - duration.width() - 6;
        painter.setFont(font(TextStyle::Body));
        painter.setPen(primary(palette));
        painter.drawText(area, Qt::AlignVCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, room));
    }
};

}

MomentList::MomentList(const Binding<Scenario> &scenario, QWidget *parent)
    : QListView(parent)
{
    setAccessibleName("Moments");
    setFrameShape(QFrame::NoFrame);
    // The current index still moves with the arrow keys, and it is what the focus ring, the
    // keyboard press and the keyboard menu go by.
    setSelectionMode(NoSelection);
    setUniformItemSizes(true);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    // The view learns which row is under the pointer from hover events, and paint() needs that for
    // its State_MouseOver fill.
    viewport()->setAttribute(Qt::WA_Hover);
    setItemDelegate(new MomentDelegate(this));

    auto *moments = new MomentModel(this);
    setModel(moments);
    scenario.observe(moments, [moments](const Scenario &shown) { moments->show(shown.moments()); });
    connect(this, &QListView::clicked, this,
            [this](const QModelIndex &index) { emit chosen(index.data(IdRole).toString()); });
}

void MomentList::keyPressEvent(QKeyEvent *event)
{
    // These keys are consumed when there is a current row; other keys, and these without a current
    // row, go to QListView, which handles navigation.
    const bool presses = QList<int>{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}.contains(event->key());
    if (presses && currentIndex().isValid())
        emit chosen(currentIndex().data(IdRole).toString());
    else
        QListView::keyPressEvent(event);
}

void MomentList::contextMenuEvent(QContextMenuEvent *event)
{
    // A menu asked for from the keyboard has no useful pointer position, so it applies to the
    // current row and opens at that row's centre. A right click on the empty space below the rows
    // finds no index and emits nothing.
    const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
    const QModelIndex index = byMouse ? indexAt(event->pos()) : currentIndex();
    if (index.isValid()) {
        emit menuRequested(index.data(IdRole).toString(),
                           byMouse ? event->globalPos() : viewport()->mapToGlobal(visualRect(index).center()));
    }
}
