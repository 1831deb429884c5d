/*
 * Scrolls a header and the content below it by placing both by hand inside the viewport.
 * Scrolling, resizing and refresh requests lead to arrange, which measures the header, has the
 * layer prepare the area in view, sets the bars and then moves the widgets. As that can change
 * heights and so move the very place being sought, targets are kept as functions and asked again
 * after each step. m_arranging keeps the bars from calling arrange while it sets them.
 */
#include "board/BoardScrollArea.h"

#include "ui/TabOrder.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

constexpr int scrollStep = 32;
constexpr int revealMilliseconds = 500;
constexpr QMargins aroundFocus(32, 32, 32, 32);

/// Each look at a new place corrects guessed heights, which moves the place. It settles at once in practice.
constexpr int maximumCorrections = 4;

/// The least move that brings a stretch between 0 and `length`, its start first.
int shiftInto(int start, int end, int length)
{
    // With a length of 100, a stretch from 50 to 150 moves by 50, one from -20 to 30 by -20, and
    // one from 10 to 60 not at all. One from 10 to 300 cannot fit and moves by 10, which puts its
    // start at the edge.
    return std::min(start, std::max(end - length, 0));
}

}

BoardScrollArea::BoardScrollArea(QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_glide(this)
{
    setFrameShape(QFrame::NoFrame);
    // Tab goes to the cards, which the view follows; a click on the ground still takes the keyboard from a field.
    setFocusPolicy(Qt::ClickFocus);
    viewport()->setBackgroundRole(QPalette::Window);
    m_glide.setDuration(revealMilliseconds);
    m_glide.setEasingCurve(QEasingCurve::OutQuart);
    connect(&m_glide, &QVariantAnimation::valueChanged, this, [this](const QVariant &lag) {
        // Values that come while the animation stands still are ignored, so setting new key values
        // does not scroll by itself.
        if (m_glide.state() == QAbstractAnimation::Running)
            scrollNear(m_glideTarget, lag.toPoint());
    });
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()}) {
        bar->setSingleStep(scrollStep);
        // setValue does not emit actionTriggered, so the glide's own scrolling does not stop it,
        // while the user's does.
        connect(bar, &QScrollBar::actionTriggered, &m_glide, &QVariantAnimation::stop);
    }
    connect(qApp, &QApplication::focusChanged, this, &BoardScrollArea::followFocus);
}

// QWidget's destructor deletes the children, and the connection to qApp would outlast this class's
// members until QObject's destructor. followFocus must not run in between.
BoardScrollArea::~BoardScrollArea()
{
    // The focus is about to move, as the cards go.
    qApp->disconnect(this);
}

void BoardScrollArea::setHeader(QWidget *header)
{
    m_header = header;
    header->setParent(viewport());
    header->show();
    arrange();
}

void BoardScrollArea::reveal(const QString &momentID)
{
    // The id is captured by value because the function is stored and called again throughout the
    // glide.
    glideTo([this, momentID] { return positionOf(momentID); });
}

void BoardScrollArea::revealActivity(const QString &activityID)
{
    glideTo([this, activityID] { return positionShowing(activityID); });
}

void BoardScrollArea::glideTo(const Sight &sight)
{
    const std::optional<QPoint> target = sight();
    if (!target)
        return;
    // From far away, only the last stretch is shown: what lies in between need not be built.
    const QPoint distance = scrollPosition() - *target;
    // The lag is the present position minus the target, limited to one view. In a view 800 high, a
    // target 5000 further down gives -800, so the glide starts 800 above it.
    const QPoint lag(std::clamp(distance.x(), -width(), width()), std::clamp(distance.y(), -height(), height()));
    m_glide.stop();
    m_glideTarget = sight;
    m_glide.setKeyValues({{0, lag}, {1, QPoint()}});
    m_glide.start();
    scrollNear(sight, lag);
}

void BoardScrollArea::setContent(QWidget *content)
{
    // Has to be read before m_layer is replaced, as it looks at the old arrangement.
    const std::optional<QString> wasReading = firstMomentInView();
    m_glide.stop();
    QWidget *previous = std::exchange(m_content, content);
    m_layer = qobject_cast<BoardLayer *>(content);
    if (m_layer)
        connect(m_layer, &BoardLayer::refreshNeeded, this, &BoardScrollArea::arrange);
    if (previous) {
        previous->disconnect(this);
        // The view takes the keyboard before the old content hides, or Qt would pass the focus on
        // to some other widget.
        if (previous->isAncestorOf(window()->focusWidget()))
            setFocus();
        previous->hide();
        previous->deleteLater();
    }
    content->setParent(viewport());
    content->show();
    scrollTo({});
    // When the new content has no such moment, positionOf yields nothing and the view stays at the
    // top.
    if (wasReading)
        scrollNear([this, id = *wasReading] { return positionOf(id); }, {});
}

bool BoardScrollArea::focusNextPrevChild(bool next)
{
    // Has to come before Qt looks for the next widget, which it can find only among those that
    // exist.
    if (m_layer)
        m_layer->prepareForTab();
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void BoardScrollArea::scrollContentsBy(int, int dy)
{
    if (m_arranging)
        return;
    QScrollBar *bar = verticalScrollBar();
    // dy is negative on the way down. This is noted before arrange, which can raise the maximum:
    // from 5000 at the end to 5200, say, and the bar then follows to 5200.
    const bool reachedEnd = dy < 0 && bar->value() == bar->maximum();
    arrange();
    // The end was only a guess until it was built.
    if (reachedEnd)
        bar->setValue(bar->maximum());
}

void BoardScrollArea::showEvent(QShowEvent *)
{
    arrange();
}

bool BoardScrollArea::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
        arrange();
    return QAbstractScrollArea::viewportEvent(event);
}

void BoardScrollArea::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() != Qt::ShiftModifier)
        return QAbstractScrollArea::wheelEvent(event);
    // With Shift held, a scroll bar would move by whole pages instead of steps.
    event->setModifiers(Qt::NoModifier);
    QApplication::sendEvent(horizontalScrollBar(), event);
}

QPoint BoardScrollArea::scrollPosition() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

QRect BoardScrollArea::viewOfContent() const
{
    // The content begins below the header, which scrolls away with it. With a header of 100, a bar
    // at 0 gives a top of -100, and a bar at 250 gives 150.
    return {scrollPosition() - QPoint(0, m_headerHeight), viewport()->size()};
}

std::optional<QPoint> BoardScrollArea::positionOf(const QString &momentID) const
{
    const BoardLayout::Block *block = m_layer ? m_layer->arrangement().block(momentID) : nullptr;
    if (!block)
        return std::nullopt;
    const QPoint corner = (block->frame + BoardLayout::margins).topLeft();
    const int x = m_layer->arrangement().mode == BoardMode::Columns ? corner.x() : scrollPosition().x();
    // A moment near the end may be unable to reach the top. Without the limit, scrollNear would
    // wait for a position that the bars refuse.
    return QPoint(std::min(x, horizontalScrollBar()->maximum()),
                  std::min(m_headerHeight + corner.y(), verticalScrollBar()->maximum()));
}

std::optional<QPoint> BoardScrollArea::positionShowing(const QString &activityID) const
{
    if (!m_layer)
        return std::nullopt;
    for (const BoardLayout::Block &block : m_layer->arrangement().blocks) {
        const auto row = std::ranges::find(block.activities, activityID, &BoardLayout::Row::id);
        if (row == block.activities.end())
            continue;
        const QRect area = row->frame.translated(-viewOfContent().topLeft()) + aroundFocus;
        const QPoint move(shiftInto(area.left(), area.right(), viewport()->width()),
                          shiftInto(area.top(), area.bottom(), viewport()->height()));
        const QPoint position = scrollPosition() + move;
        return QPoint(std::clamp(position.x(), 0, horizontalScrollBar()->maximum()),
                      std::clamp(position.y(), 0, verticalScrollBar()->maximum()));
    }
    return std::nullopt;
}

/// Nothing when that is the scenario's very first moment, or when there is none.
std::optional<QString> BoardScrollArea::firstMomentInView() const
{
    if (!m_layer)
        return std::nullopt;
    const QRect view = viewOfContent() - BoardLayout::margins;
    const QList<BoardLayout::Block> &blocks = m_layer->arrangement().blocks;
    const auto first = std::ranges::find_if(blocks, [&](const auto &block) { return block.frame.intersects(view); });
    // The first moment counts as nothing so that setContent stays at the very top, with the header
    // in view.
    return first == blocks.end() || first == blocks.begin() ? std::nullopt : std::optional(first->id);
}

void BoardScrollArea::arrange()
{
    if (m_arranging || !m_content || !isVisible())
        return;
    const QScopedValueRollback arranging(m_arranging, true);
    const int width = viewport()->width();
    // Comes before fitContent, since viewOfContent and the vertical range depend on it.
    m_headerHeight = m_header ? BoardLayer::heightOf(m_header, width) : 0;
    for (int round = 0; round < maximumCorrections && !fitContent(); ++round) {
    }

    if (m_header)
        m_header->setGeometry(0, -scrollPosition().y(), width, m_headerHeight);
    m_content->move(-viewOfContent().topLeft());
    QWidgetList parts = m_layer ? m_layer->parts() : QWidgetList{m_content};
    if (m_header)
        parts.prepend(m_header);
    TabOrder::chain(this, parts);
}

/// Returns false when the view did not end up on the area that was prepared for it.
bool BoardScrollArea::fitContent()
{
    const QPoint position = scrollPosition();
    if (!m_layer) {
        const int width = std::max(viewport()->width(), m_content->minimumSizeHint().width());
        m_content->resize(width, BoardLayer::heightOf(m_content, width));
        setBars(m_content->size(), position);
        return true;
    }
    const QPoint prepared = position + m_layer->refresh(viewOfContent());
    setBars(m_layer->arrangement().size, prepared);
    // The bars may have cut the position to their new range. If 5000 was prepared and the maximum
    // is now 4800, another round prepares the area at 4800.
    return scrollPosition() == prepared;
}

void BoardScrollArea::setBars(QSize contentSize, QPoint position)
{
    const auto set = [](QScrollBar *bar, int content, int view, int value) {
        bar->setPageStep(view);
        // The range precedes the value, which would otherwise be cut to the old range. A header of
        // 100 and content of 3000 in a view of 800 give a maximum of 2300.
        bar->setRange(0, std::max(content - view, 0));
        bar->setValue(value);
    };
    set(horizontalScrollBar(), contentSize.width(), viewport()->width(), position.x());
    set(verticalScrollBar(), m_headerHeight + contentSize.height(), viewport()->height(), position.y());
}

void BoardScrollArea::scrollTo(QPoint position)
{
    {
        // Spares an arrange for each bar. The guard has to end with this block, or the arrange
        // below would return at once.
        const QScopedValueRollback bothAtOnce(m_arranging, true);
        horizontalScrollBar()->setValue(position.x());
        verticalScrollBar()->setValue(position.y());
    }
    arrange();
}

void BoardScrollArea::scrollNear(const Sight &sight, QPoint lag)
{
    for (int round = 0; round < maximumCorrections; ++round) {
        const std::optional<QPoint> target = sight();
        if (!target || *target + lag == scrollPosition())
            return;
        scrollTo(*target + lag);
    }
}

/// Keeps the keyboard's focus in view. What is clicked is in view already, and must not move under the pointer.
void BoardScrollArea::followFocus(QWidget *from, QWidget *to)
{
    // Focus that comes from no widget or from another window, as when the window is activated
    // again, leaves the view alone.
    if (!from || from->window() != window() || !viewport()->isAncestorOf(to) || QApplication::mouseButtons())
        return;
    keepFocusInView();
}

void BoardScrollArea::keepFocusInView()
{
    const QWidget *focus = window()->focusWidget();
    if (!focus || !viewport()->isAncestorOf(focus))
        return;
    // Otherwise the next step of a running glide would pull the view away again.
    m_glide.stop();
    const QRect area = QRect(focus->mapTo(viewport(), QPoint()), focus->size()) + aroundFocus;
    scrollTo(scrollPosition()
             + QPoint(shiftInto(area.left(), area.right(), viewport()->width()),
                      shiftInto(area.top(), area.bottom(), viewport()->height())));
}
