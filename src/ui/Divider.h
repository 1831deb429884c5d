#pragma once

#include <QWidget>

/// A hairline between two groups.
class Divider : public QWidget
{
public:
    explicit Divider(Qt::Orientation orientation = Qt::Horizontal, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
