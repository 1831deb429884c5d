/*
 * Lays out, paints and hit-tests the timeline of one moment without child widgets. setContent()
 * turns the moment and its lanes into blocks; track() and areaOf() turn a lane number and
 * fractions of the duration into pixels, and painting, hovering, clicks, tooltips and the focus
 * ring share that geometry. The current and hovered blocks are indices into the block list, so
 * setContent() clears the one and clamps the other after replacing the list.
 */
#include "insights/MomentTimeline.h"

#include "core/FrenchNumber.h"
#include "insights/ScrollingPage.h"
#include "ui/ClampedText.h"
#include "ui/PlainText.h"
#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"
#include "ui/Theme.h"

#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>

using namespace StudioStyle;

namespace {

constexpr int padding = 16;
constexpr int spacing = 8;
constexpr int titleHeight = 16;
// Comes to 46. With 28 for a track and 8 between two, the lanes start at 46, 82, 118 and so on.
constexpr int lanesTop = padding + titleHeight + 6 + spacing;
constexpr int labelWidth = 110;
constexpr int labelGap = 12;
constexpr int trackHeight = 28;
constexpr int axisHeight = 13;
constexpr double blockRadius = 7;
constexpr double narrowestTitledBlock = 28;

}

MomentTimeline::MomentTimeline(QWidget *parent)
    : StudioCard(ScrollingPage::cardRadius, Elevation::Shadowed, parent)
{
    setFocusPolicy(Qt::TabFocus);
    // Without tracking, move events come only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
}

void MomentTimeline::setContent(const Moment &moment, const QList<TimelineLane> &lanes)
{
    if (moment == m_moment && lanes == m_lanes)
        return;
    m_moment = moment;
    m_lanes = lanes;
    m_blocks = TimelineBlock::of(moment, lanes);
    setAccessibleName(title() + ", " + FrenchNumber::minutes(moment.duration()));
    // The slot after the last lane holds the axis. Three lanes put it at 46 + 3 * 36 = 154, for a
    // height of 154 + 13 + 16 = 183.
    setFixedHeight(track(lanes.size()).top() + axisHeight + padding);
    setHovered(none);
    // Clamps the old index to the new list, and also refreshes the description and repaints. The
    // first content that has blocks moves it from none to 0.
    setCurrent(m_current);
}

bool MomentTimeline::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        showToolTip(*static_cast<QHelpEvent *>(event));
        return true;
    }
    // No move event comes from outside the card, so the last hovered block would stay lit.
    if (event->type() == QEvent::Leave)
        setHovered(none);
    return StudioCard::event(event);
}

void MomentTimeline::keyPressEvent(QKeyEvent *event)
{
    // Without blocks each key takes the default branch and goes to the base class. At either end
    // Left and Right stay put, as setCurrent() clamps.
    switch (m_blocks.isEmpty() ? Qt::Key_unknown : Qt::Key(event->key())) {
    case Qt::Key_Left:
        return setCurrent(m_current - 1);
    case Qt::Key_Right:
        return setCurrent(m_current + 1);
    case Qt::Key_Enter:
    case Qt::Key_Return:
    case Qt::Key_Space:
        emit blockChosen();
        break;
    default:
        StudioCard::keyPressEvent(event);
    }
}

void MomentTimeline::mouseMoveEvent(QMouseEvent *event)
{
    setHovered(blockAt(event->position()));
}

void MomentTimeline::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton ? blockAt(event->position()) : none;
}

void MomentTimeline::mouseReleaseEvent(QMouseEvent *event)
{
    // The press is forgotten before the signal goes out. Sliding off the block before letting go
    // cancels the click.
    const qsizetype pressed = std::exchange(m_pressed, none);
    if (pressed != none && pressed == blockAt(event->position()))
        emit blockChosen();
}

void MomentTimeline::paintEvent(QPaintEvent *event)
{
    StudioCard::paintEvent(event);
    QPainter painter(this);
    paintTitle(painter);
    paintLanes(painter);
    // Font and pen are set once here for all the blocks; paintBlock() relies on them for its text.
    painter.setFont(StudioStyle::font(TextStyle::Caption2, QFont::DemiBold));
    painter.setPen(faded(Qt::black, 0.75));
    for (qsizetype index = 0; index < m_blocks.size(); ++index)
        paintBlock(painter, index);
    paintBaselines(painter);
    paintAxis(painter);
    if (Theme::showsFocus(this))
        paintFocus(painter);
}

QString MomentTimeline::title() const
{
    const QString stored = m_moment["title"];
    return stored.isEmpty() ? Scenario::untitled : stored;
}

// Also accepts the number of lanes itself, which gives the row of the axis. In a card 600 wide a
// track starts at 16 + 110 + 12 = 138 and is 600 - 138 - 16 = 446 wide.
QRect MomentTimeline::track(qsizetype lane) const
{
    constexpr int left = padding + labelWidth + labelGap;
    return {left, lanesTop + int(lane) * (trackHeight + spacing), width() - left - padding, trackHeight};
}

QRectF MomentTimeline::areaOf(const TimelineBlock &block) const
{
    // Start and share are fractions of the track. On a track 446 wide from 138, a start of 0.25
    // and a share of 0.5 give a left edge of 249.5 and a width of 223.
    const QRectF lane = track(block.lane);
    return {lane.left() + block.start * lane.width(), lane.top(), block.share * lane.width(), lane.height()};
}

qsizetype MomentTimeline::blockAt(QPointF position) const
{
    const auto found =
        std::ranges::find_if(m_blocks, [&](const TimelineBlock &block) { return areaOf(block).contains(position); });
    return found == m_blocks.end() ? none : found - m_blocks.begin();
}

void MomentTimeline::setCurrent(qsizetype index)
{
    // The lower bound goes first, so that an empty list ends at -1, which is none. With five
    // blocks, -1 becomes 0 and 5 becomes 4. std::clamp would not do, as its bounds would be
    // reversed for an empty list.
    m_current = std::min(std::max(index, qsizetype(0)), m_blocks.size() - 1);
    QStringList description;
    if (m_current != none) {
        const TimelineBlock &block = m_blocks.at(m_current);
        description = {m_lanes.at(block.lane).label, block.typeLabel(),
                       FrenchNumber::minutes(block.activity.duration()), block.activity["description"]};
        // Otherwise an activity without a description would leave a dangling comma.
        description.removeAll(QString());
    }
    setAccessibleDescription(description.join(", "));
    update();
}

void MomentTimeline::setHovered(qsizetype index)
{
    // Moves within one block end here, without a repaint.
    if (std::exchange(m_hovered, index) == index)
        return;
    setCursor(index == none ? Qt::ArrowCursor : Qt::PointingHandCursor);
    update();
}

void MomentTimeline::showToolTip(const QHelpEvent &event)
{
    const qsizetype index = blockAt(event.pos());
    // Between blocks, the tip of the block just left must not linger.
    if (index == none)
        return QToolTip::hideText();
    const TimelineBlock &block = m_blocks.at(index);
    PlainText::showToolTip(event.globalPos(), block.activity["description"], this, areaOf(block).toAlignedRect());
}

void MomentTimeline::paintTitle(QPainter &painter) const
{
    const QRect row(padding, padding, width() - 2 * padding, titleHeight);
    QRect duration;
    painter.setFont(StudioStyle::font(TextStyle::Caption, QFont::Medium));
    painter.setPen(ink(palette(), Ink::Secondary));
    // Drawn before the title because it also measures itself: the title gets what the duration and
    // the gap leave of the row.
    painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, FrenchNumber::minutes(m_moment.duration()), &duration);
    ClampedText(title(), StudioStyle::font(TextStyle::Headline), row.width() - duration.width() - labelGap, 1)
        .paint(painter, row.topLeft(), primary(palette()));
}

void MomentTimeline::paintLanes(QPainter &painter) const
{
    painter.setFont(StudioStyle::font(TextStyle::Caption));
    painter.setPen(ink(palette(), Ink::Secondary));
    for (qsizetype lane = 0; lane < m_lanes.size(); ++lane) {
        const QRect area = track(lane);
        painter.drawText(QRect(padding, area.top(), labelWidth, trackHeight),
                         Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(m_lanes[lane].label, Qt::ElideRight, labelWidth));
    }
}

void MomentTimeline::paintBaselines(QPainter &painter) const
{
    for (qsizetype lane = 0; lane < m_lanes.size(); ++lane) {
        // QRect::bottom() is top + height - 1, so the line covers the last pixel row inside the
        // track.
        const QRect area = track(lane);
        painter.fillRect(area.left(), area.bottom(), area.width(), 1, line(palette()));
    }
}

void MomentTimeline::paintBlock(QPainter &painter, qsizetype index) const
{
    const TimelineBlock &block = m_blocks[index];
    // One pixel off each side leaves a gap of two between neighbours. A block no wider than that
    // is not painted at all.
    const QRectF face = areaOf(block).adjusted(1, 0, -1, 0);
    if (face.width() <= 0)
        return;
    Surfaces::fill(painter, face, blockRadius,
                   mixed(color(block.activity["type"]), Qt::white, index == m_hovered ? 0.25 : 0));
    if (face.width() < narrowestTitledBlock)
        return;
    painter.drawText(face, Qt::AlignCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(block.face(), Qt::ElideRight, int(face.width()) - 2));
}

void MomentTimeline::paintAxis(QPainter &painter) const
{
    const QStringList marks{"0 %", "25 %", "50 %", "75 %", "100 %"};
    const QRect axis = track(m_lanes.size());
    painter.setFont(StudioStyle::font(TextStyle::Caption2));
    painter.setPen(ink(palette(), Ink::Tertiary));
    for (int index = 0; index < marks.size(); ++index) {
        const int markWidth = painter.fontMetrics().horizontalAdvance(marks[index]);
        // Multiplying before dividing keeps the integer result exact to the pixel. On an axis 446
        // wide, "50 %" is centred on 446 * 2 / 4 = 223.
        const int centred = axis.width() * index / int(marks.size() - 1) - markWidth / 2;
        // Pulls the outer marks inside the axis, where centring would let half of each stick out.
        // Zero wins if the axis is narrower than the mark.
        const int left = std::max(std::min(centred, axis.width() - markWidth), 0);
        // This drawText() takes the baseline, hence the ascent.
        painter.drawText(axis.left() + left, axis.top() + painter.fontMetrics().ascent(), marks[index]);
    }
}

void MomentTimeline::paintFocus(QPainter &painter) const
{
    // The ring lies this far outside the painted face, whose one-pixel inset is why 1 appears in
    // the offsets below.
    constexpr double reach = 3;
    if (m_current == none)
        Surfaces::paintFocusRing(painter, rect(), ScrollingPage::cardRadius, palette());
    else
        Surfaces::paintFocusRing(painter, areaOf(m_blocks[m_current]).adjusted(1 - reach, -reach, reach - 1, reach),
                                 blockRadius + reach, palette());
}
