#pragma once

#include <QVariantAnimation>
#include <QWidget>

/// A turning arc: something is under way. It only turns while it is on screen.
class Spinner : public QWidget
{
    Q_OBJECT

public:
    explicit Spinner(int side = 16, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QVariantAnimation m_turn;
};
