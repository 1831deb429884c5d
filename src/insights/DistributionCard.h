#pragma once

#include "model/LearningStatistics.h"
#include "ui/StudioCard.h"

/// A titled chart of how the time is spread. It reads itself out when Tab reaches it, and names the slice under
/// the pointer.
class DistributionCard : public StudioCard
{
    Q_OBJECT

public:
    void setSlices(const QList<LearningSlice> &slices);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    static constexpr int padding = 16;
    static constexpr int titleHeight = 16;
    static constexpr int legendIndent = 13;

    DistributionCard(const QString &title, QWidget *parent);

    [[nodiscard]] const QList<LearningSlice> &slices() const { return m_slices; }

    /// From 0 to 1, of a total that counts as at least one minute.
    [[nodiscard]] double share(const LearningSlice &slice) const;
    [[nodiscard]] QString percentage(const LearningSlice &slice) const;
    [[nodiscard]] double totalMinutes() const;

    /// The shape of each slice, in order.
    [[nodiscard]] virtual QList<QPainterPath> shapes() const = 0;
    virtual void paintLegend(QPainter &painter) const = 0;

    [[nodiscard]] static QFont legendFont();

    /// The dot at the start of a legend's entry.
    static void paintDot(QPainter &painter, const QRect &entry, const LearningSlice &slice);

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void describe();
    void showToolTip(const QHelpEvent &event);

    QString m_title;
    QList<LearningSlice> m_slices;
};
