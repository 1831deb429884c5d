#pragma once

#include "insights/TimelineBlock.h"
#include "ui/StudioCard.h"

/// One moment as a painted card: its activities end to end, each in the lanes whose value it carries.
/// With the keyboard, Left and Right go from block to block, and Return or Space chooses one.
class MomentTimeline : public StudioCard
{
    Q_OBJECT

public:
    explicit MomentTimeline(QWidget *parent = nullptr);

    void setContent(const Moment &moment, const QList<TimelineLane> &lanes);

signals:
    void blockChosen();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr qsizetype none = -1;

    [[nodiscard]] QString title() const;
    [[nodiscard]] QRect track(qsizetype lane) const;
    [[nodiscard]] QRectF areaOf(const TimelineBlock &block) const;
    [[nodiscard]] qsizetype blockAt(QPointF position) const;

    void setCurrent(qsizetype index);
    void setHovered(qsizetype index);
    void showToolTip(const QHelpEvent &event);

    void paintTitle(QPainter &painter) const;
    void paintLanes(QPainter &painter) const;
    void paintBlock(QPainter &painter, qsizetype index) const;
    /// The line along the bottom of each track, over its blocks.
    void paintBaselines(QPainter &painter) const;
    void paintAxis(QPainter &painter) const;
    void paintFocus(QPainter &painter) const;

    Moment m_moment;
    QList<TimelineLane> m_lanes;
    QList<TimelineBlock> m_blocks;
    qsizetype m_current = none; ///< The block that the keyboard is on.
    qsizetype m_hovered = none;
    qsizetype m_pressed = none;
};
