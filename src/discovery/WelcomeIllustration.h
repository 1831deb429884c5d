#pragma once

#include <QWidget>

/// A lesson as a path of activities that climbs towards the moon.
class WelcomeIllustration : public QWidget
{
public:
    explicit WelcomeIllustration(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
