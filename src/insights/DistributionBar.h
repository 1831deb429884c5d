#pragma once

#include "insights/DistributionCard.h"

/// A distribution as one bar cut in proportion, above a legend of one row.
class DistributionBar : public DistributionCard
{
    Q_OBJECT

public:
    explicit DistributionBar(const QString &title, QWidget *parent = nullptr);

    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    [[nodiscard]] QList<QPainterPath> shapes() const override;
    void paintLegend(QPainter &painter) const override;

private:
    static constexpr int spacing = 14;
    static constexpr int barTop = padding + titleHeight + spacing;

    /// Where the row lacks room, each percentage goes below its label.
    enum class Percentages { Beside, Below };

    [[nodiscard]] Percentages percentagesAt(int width) const;
    [[nodiscard]] int entryWidth(const LearningSlice &slice, Percentages place) const;
    [[nodiscard]] int legendWidth(Percentages place) const;
};
