#pragma once

#include <QHash>
#include <QMargins>
#include <QVariantAnimation>
#include <QWidget>

/// Lets widgets glide to their frames. It keeps how far each one lags behind rather than where it goes, so
/// the frames are free to change on the way.
class BoardTravel : public QVariantAnimation
{
public:
    explicit BoardTravel(QObject *parent);

    /// Sets off with widgets that already stand where they belong, from where they were seen last.
    void depart(const QHash<const QWidget *, QRect> &origins, int milliseconds);

    /// Ends the journey at once.
    void arrive();

    /// Where a widget that belongs at `frame` is at present.
    [[nodiscard]] QRect geometry(const QWidget *widget, const QRect &frame) const;

    /// Shows a new widget little by little, while its neighbours make room.
    void fadeIn(QWidget *widget);

private:
    QHash<const QWidget *, QMargins> m_lags;
};
