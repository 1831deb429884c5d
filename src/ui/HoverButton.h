#pragma once

#include "ui/Fade.h"

#include <QPushButton>

/// The base of every button that paints itself: it tracks the pointer, answers over its whole rectangle,
/// and takes Return as well as Space while it has the focus.
class HoverButton : public QPushButton
{
    Q_OBJECT

public:
    explicit HoverButton(QWidget *parent = nullptr);

    /// The text and the accessible name, taken as they stand.
    void setTitle(const QString &title);
    [[nodiscard]] QString title() const { return accessibleName(); }

    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    /// Paints the button's face. Being disabled and the focus ring are seen to.
    virtual void paintFace(QPainter &painter) = 0;
    [[nodiscard]] virtual double cornerRadius() const { return 7; }
    /// Whether Return clicks the button once the keyboard has brought the focus to it.
    [[nodiscard]] virtual bool clicksOnReturn() const { return true; }

    /// From 0 to 1 as the pointer comes over the button.
    [[nodiscard]] double hover() const;

    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    [[nodiscard]] bool hitButton(const QPoint &position) const override { return rect().contains(position); }

private:
    Fade m_hover;
};
