#pragma once

#include <QPixmap>
#include <QWidget>

/// What a drag looks like, over the whole view: the lifted card, the place that it left, the insertion line.
/// The card is a picture, so the real one keeps its place and its state. Frames are those of the layer.
class DragOverlay : public QWidget
{
    Q_OBJECT

public:
    /// The part of a card that a drag can bring into view: a moment may be far taller than any screen.
    [[nodiscard]] static QRect partInReach(const QWidget *layer, const QRect &frame);

    DragOverlay(QWidget *layer, const QRect &frame, int radius);

    /// `line` is null when a release would change nothing.
    void track(QPoint translation, const QRect &home, const QRectF &line);

    /// Brings the card down on its place, then goes away.
    void settle(const QRect &home, int milliseconds);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintLine(QPainter &painter, double opacity) const;
    void repaintChanges();
    [[nodiscard]] QRect liftedFrame() const;

    QWidget *m_layer;
    int m_radius;
    QRect m_start;    ///< The card's frame in the view when it was lifted.
    QRect m_pictured; ///< The part of the card that the picture shows.
    QPixmap m_picture;
    QPoint m_translation;
    QRect m_home;
    QRectF m_line;
    double m_lift = 1;
    QRegion m_paintedMarks;
    QRect m_paintedCard;
};
