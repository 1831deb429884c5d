/*
 * Keeps widgets for the items near the view and lays them out in step with the scenario. A change
 * of items or order marks the layout stale and emits refreshNeeded(), which is to be answered with
 * a call of refresh(). That call arranges, builds, measures, discards and places, in this order.
 * Measured heights go back into the layout, so one round can shift frames and bring in further
 * items. place() asks the travel for each geometry, so the same code serves a still board and each
 * step of a glide.
 */
#include "board/BoardLayer.h"

#include "board/BoardVicinity.h"

#include <QEvent>

namespace {

/// Items are built this near to the view, and discarded only a good deal further, so that scrolling to and
/// fro builds nothing twice.
constexpr QMargins buildMargins(120, 160, 120, 160);
// An item built 160 pixels below the view has to fall more than 700 behind before it is discarded.
constexpr QMargins keepMargins(700, 700, 700, 700);

/// How far beyond an item its layer may paint.
constexpr QMargins shadowMargins(16, 16, 16, 16);

/// Measuring moves things, which brings others near, which are measured in turn.
constexpr int maximumRounds = 8;

// An edit of a text keeps all ids in place and so asks for no refresh here, while activities "a",
// "b" turned into "b", "a" do.
bool holdTheSameItems(const Moment &left, const Moment &right)
{
    return left == right
           || (left.id() == right.id()
               && std::ranges::equal(left.activities(), right.activities(), {}, &Activity::id, &Activity::id));
}

/// Returns true when the height was another.
bool measure(QWidget *widget, int width, int &height)
{
    const int measured = BoardLayer::heightOf(widget, width);
    return std::exchange(height, measured) != measured;
}

template <typename Item>
Item *adopt(Item *item, const QRect &frame)
{
    item->setGeometry(frame);
    // A child added to a parent that is already visible stays hidden until it is shown. The layer
    // repaints a little more than the frame, since the shadow falls outside the item.
    item->show();
    item->parentWidget()->update(frame + shadowMargins);
    return item;
}

}

BoardLayer::BoardLayer(BoardMode mode, const Binding<Scenario> &scenario, QWidget *parent)
    : QWidget(parent)
    , m_layout(mode)
    , m_travel(this)
{
    // With these, scrolling moves what is painted already and paints only the strip that comes in.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    scenario.observe(this, [this](const Scenario &current) {
        const QList<Moment> previous = std::exchange(m_scenarioMoments, current.moments());
        if (!std::ranges::equal(previous, m_scenarioMoments, holdTheSameItems)) {
            m_orderChanged = true;
            emit refreshNeeded();
        }
    });
    connect(&m_travel, &QVariantAnimation::valueChanged, this, &BoardLayer::place);
}

int BoardLayer::heightOf(const QWidget *widget, int width)
{
    return widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
}

void BoardLayer::setEnds(QWidget *header, QWidget *trailer)
{
    // Has to be set before the first refresh, which measures the trailer in any case; a null
    // header is skipped.
    m_header = header;
    m_trailer = trailer;
}

QPoint BoardLayer::refresh(QRect view)
{
    // Taken before the layout follows the scenario or is arranged again, because driftOf()
    // compares these old frames with the new ones.
    QList<Part> landmarks = framedParts();
    landmarks.removeIf([&](const Part &part) { return !part.frame.intersects(view); });
    if (std::exchange(m_orderChanged, false))
        m_layout.follow(m_scenarioMoments);
    m_layout.arrange(view.width());

    // Taking the requests also clears them, so they hold for this refresh only. The item with the
    // focus is added each time, or scrolling away would discard it while someone types.
    QSet<QString> inUse = std::exchange(m_requested, {});
    if (const std::optional<BoardDrag> focused = itemHolding(window()->focusWidget()))
        inUse.insert(focused->item());
    QPoint drift;
    // Each round builds what is near the view where the drift now puts it. A height that differs
    // from the layout's moves the frames, so they are arranged and the drift is worked out again;
    // a round that finds no new height ends the loop.
    for (int round = 0; round < maximumRounds; ++round) {
        // At the very start there is nothing before the view to make up for.
        drift = driftOf(landmarks);
        drift = {view.left() > 0 ? drift.x() : 0, view.top() > 0 ? drift.y() : 0};
        if (!buildAndMeasure(BoardVicinity::near(m_layout, view.translated(drift) + buildMargins) + inUse))
            break;
        m_layout.arrange(view.width());
    }
    discardAllBut(BoardVicinity::near(m_layout, view.translated(drift) + keepMargins) + inUse);
    // Never smaller than the view, so a short board still covers all of it.
    resize(m_layout.size.expandedTo(view.size()));
    place();
    emit refreshed();
    return drift;
}

QWidgetList BoardLayer::parts() const
{
    QWidgetList widgets;
    for (const Part &part : framedParts())
        widgets.append(part.widget);
    return widgets;
}

std::optional<BoardDrag> BoardLayer::itemHolding(const QWidget *widget) const
{
    // Climbs to the direct child of the layer, which is how blocks and activities are held. A null
    // widget, or one outside the layer, ends as null.
    while (widget && widget->parentWidget() != this)
        widget = widget->parentWidget();
    if (!widget)
        return std::nullopt;
    for (const BoardLayout::Block &block : m_layout.blocks) {
        if (m_moments.value(block.id) == widget)
            return BoardDrag{block.id};
        for (const BoardLayout::Row &row : block.activities) {
            if (m_activities.value(row.id) == widget)
                return BoardDrag{block.id, row.id};
        }
    }
    return std::nullopt;
}

void BoardLayer::prepareForTab()
{
    m_requested = BoardVicinity::neighbours(m_layout, itemHolding(window()->focusWidget()));
    emit refreshNeeded();
}

void BoardLayer::prepareForPicture(const QRect &area)
{
    m_requested = BoardVicinity::near(m_layout, area);
    emit refreshNeeded();
}

void BoardLayer::animate(int milliseconds, const std::function<void()> &change, const QRect &carried)
{
    // Read before arrive() and change() can alter anything, so the glide starts from where the
    // items show at this instant. The widgets serve only as keys, so one discarded meanwhile just
    // goes unmatched.
    const QPoint position = pos();
    QHash<const QWidget *, QRect> before;
    for (const QWidget *widget : allItemWidgets())
        before.insert(widget, widget->geometry());
    m_travel.arrive();
    change();
    // The code below reads the outcome, so the refresh must be done when this returns; a queued
    // connection would come too late.
    emit refreshNeeded();

    QHash<const QWidget *, QRect> origins;
    QWidgetList newcomers;
    // The layer itself may have moved, so old frames are shifted to stay at the same spot on the
    // screen. If it went from y -100 to -150, an item that was at 300 starts from 350: both show
    // at 200. Heads and feet lie within their block and need no shift. Carried items get no origin
    // and are not faded in either.
    for (QWidget *widget : allItemWidgets()) {
        const auto origin = before.constFind(widget);
        if (widget->parent() != this)
            origins.insert(widget, before.value(widget, widget->geometry()));
        else if (origin == before.cend())
            newcomers.append(widget);
        else if (!carried.contains(*origin))
            origins.insert(widget, origin->translated(position - pos()));
    }
    m_travel.depart(origins, milliseconds);
    for (QWidget *widget : newcomers)
        m_travel.fadeIn(widget);
    // Puts the items at their starting points now instead of at the first step of the animation.
    place();
}

bool BoardLayer::event(QEvent *event)
{
    // Qt sends this to the parent when a child calls updateGeometry(), as BoardItem does when
    // something inside it wants another height.
    if (event->type() == QEvent::LayoutRequest)
        emit refreshNeeded();
    return QWidget::event(event);
}

QList<BoardLayer::Part> BoardLayer::framedParts() const
{
    QList<Part> parts;
    if (m_header)
        parts.append({m_header, m_layout.header.frame});
    // Head, activities, then foot gives the reading order that parts() promises. Blocks themselves
    // are left out; allItemWidgets() adds them.
    for (const BoardLayout::Block &block : m_layout.blocks) {
        const MomentBlock *moment = m_moments.value(block.id);
        if (moment)
            parts.append({moment->head(), block.head()});
        for (const BoardLayout::Row &row : block.activities) {
            if (BoardItem *activity = m_activities.value(row.id))
                parts.append({activity, row.frame});
        }
        if (moment)
            parts.append({moment->foot(), block.foot()});
    }
    parts.append({m_trailer, m_layout.trailer.frame});
    return parts;
}

QWidgetList BoardLayer::allItemWidgets() const
{
    QWidgetList widgets = parts();
    for (MomentBlock *moment : m_moments)
        widgets.append(moment);
    return widgets;
}

/// What all the landmarks have moved by at least. When some went one way and some the other, or one stayed,
/// the change took place within the view, which has no reason to move.
QPoint BoardLayer::driftOf(const QList<Part> &landmarks) const
{
    QPolygon moves;
    for (const Part &part : framedParts()) {
        const auto landmark = std::ranges::find(landmarks, part.widget, &Part::widget);
        if (landmark != landmarks.end())
            moves.append(part.frame.topLeft() - landmark->frame.topLeft());
    }
    if (moves.isEmpty())
        return {};
    // Clamping 0 into the range picks the move nearest to none: 40 and 60 give 40, -20 and 60 give
    // 0. Both axes are handled apart.
    const QRect range = moves.boundingRect();
    return {std::clamp(0, range.left(), range.right()), std::clamp(0, range.top(), range.bottom())};
}

/// Returns true when some height was not the one that the layout had.
bool BoardLayer::buildAndMeasure(const QSet<QString> &ids)
{
    // The results are joined with |=, which still measures everything after a first change; ||
    // would stop there.
    bool changed = measure(m_trailer, m_layout.trailer.frame.width(), m_layout.trailer.height);
    if (m_header)
        changed |= measure(m_header, m_layout.header.frame.width(), m_layout.header.height);
    for (BoardPlace place{0, m_layout.blocks.size()}; place.index < place.count; ++place.index) {
        BoardLayout::Block &block = m_layout.blocks[place.index];
        // Activities are siblings of the block rather than its children, so the block is lowered
        // to lie behind them.
        if (ids.contains(block.id) && !m_moments.contains(block.id))
            m_moments.insert(block.id, adopt(buildMoment(block.id), block.frame)).value()->lower();
        if (MomentBlock *moment = m_moments.value(block.id)) {
            moment->setPlace(place);
            changed |= measure(moment->head(), block.frame.width(), block.headHeight);
            changed |= measure(moment->foot(), block.frame.width(), block.footHeight);
        }
        changed |= buildAndMeasure(block.activities, ids);
    }
    return changed;
}

bool BoardLayer::buildAndMeasure(QList<BoardLayout::Row> &rows, const QSet<QString> &ids)
{
    bool changed = false;
    for (BoardPlace place{0, rows.size()}; place.index < place.count; ++place.index) {
        BoardLayout::Row &row = rows[place.index];
        if (ids.contains(row.id) && !m_activities.contains(row.id))
            m_activities.insert(row.id, adopt(buildActivity(row.id), row.frame));
        if (BoardItem *activity = m_activities.value(row.id)) {
            // The place is set before measuring, so that a height which depends on it comes out
            // right.
            activity->setPlace(place);
            changed |= measure(activity, row.frame.width(), row.height);
            row.measured = true;
        }
    }
    return changed;
}

/// Moments and activities share one space of ids, and a new document may give a moment's id to an activity or the
/// reverse. So what is kept must still be an item of its own kind, however near its id is.
void BoardLayer::discardAllBut(const QSet<QString> &ids)
{
    QSet<QString> moments;
    QSet<QString> activities;
    for (const BoardLayout::Block &block : std::as_const(m_layout.blocks)) {
        if (ids.contains(block.id))
            moments.insert(block.id);
        for (const BoardLayout::Row &row : block.activities) {
            if (ids.contains(row.id))
                activities.insert(row.id);
        }
    }
    const auto discard = [&](const auto &entry, const QSet<QString> &kept) {
        if (kept.contains(entry.key()))
            return false;
        QWidget *item = entry.value();
        // Left to itself, the focus would go to some other card and drag the view along.
        if (item->isAncestorOf(window()->focusWidget()))
            parentWidget()->setFocus();
        // Hidden at once, because deleteLater() waits for the event loop. Deleting later also lets
        // a handler of the item that is still running finish.
        item->hide();
        update(item->geometry() + shadowMargins);
        item->deleteLater();
        return true;
    };
    m_moments.removeIf([&](const auto &entry) { return discard(entry, moments); });
    m_activities.removeIf([&](const auto &entry) { return discard(entry, activities); });
}

void BoardLayer::place()
{
    const auto put = [this](QWidget *widget, const QRect &frame) {
        const QRect geometry = m_travel.geometry(widget, frame);
        // Both the old and the new surroundings are repainted, as the shadow reaches past the
        // widget. An item 80 high going from y 100 to 140 repaints from 84 to 196 and from 124 to
        // 236.
        if (widget->parent() == this && geometry != widget->geometry())
            update(QRegion(widget->geometry() + shadowMargins) + (geometry + shadowMargins));
        widget->setGeometry(geometry);
    };
    if (m_header)
        put(m_header, m_layout.header.frame);
    for (const BoardLayout::Block &block : std::as_const(m_layout.blocks)) {
        if (MomentBlock *moment = m_moments.value(block.id)) {
            put(moment, block.frame);
            // The layout gives frames in the layer's coordinates, but the head and foot are
            // children of the block: a foot at y 500 in a block at 300 goes to 200.
            put(moment->head(), block.head().translated(-block.frame.topLeft()));
            put(moment->foot(), block.foot().translated(-block.frame.topLeft()));
        }
        for (const BoardLayout::Row &row : block.activities) {
            if (BoardItem *activity = m_activities.value(row.id))
                put(activity, row.frame);
        }
    }
    put(m_trailer, m_layout.trailer.frame);
}
