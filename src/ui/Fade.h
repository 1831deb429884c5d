#pragma once

#include <QVariantAnimation>

class QWidget;

/// A value between 0 and 1 that eases from one to the other and repaints its widget on the way: a
/// hover, a focus ring. It costs nothing until it first moves.
class Fade
{
public:
    Fade(QWidget *widget, int milliseconds);

    /// Jumps when the widget is not on screen.
    void setOn(bool on);

    [[nodiscard]] double value() const;

private:
    QWidget *m_widget;
    int m_milliseconds;
    bool m_on = false;
    std::unique_ptr<QVariantAnimation> m_animation;
};
