#pragma once

#include <QLayout>

/// Lays items side by side at their preferred size, and starts a new row when the next would not fit.
class FlowLayout : public QLayout
{
public:
    explicit FlowLayout(int spacing, QWidget *parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    [[nodiscard]] int count() const override;
    [[nodiscard]] QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;

    [[nodiscard]] Qt::Orientations expandingDirections() const override { return {}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

protected:
    struct Arrangement
    {
        QSize size; ///< Margins included.
        QList<QRect> places;
    };

    [[nodiscard]] virtual Arrangement arrangement(int width) const;

private:
    QList<QLayoutItem *> m_items;
};
