#pragma once

#include <QIcon>
#include <QWidget>

/// The application's icon, as a square picture.
class BrandMark : public QWidget
{
public:
    explicit BrandMark(int side, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QIcon m_icon;
};
