#pragma once

#include "ui/HoverButton.h"
#include "ui/StudioStyle.h"

/// A small square button that acts on a row.
class GridActionButton : public HoverButton
{
public:
    /// `lit` is its colour under the pointer: `Ink::Danger` for a button that deletes.
    GridActionButton(const QString &title, QString icon, QWidget *parent, Ink lit = Ink::Primary);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintFace(QPainter &painter) override;
    [[nodiscard]] double cornerRadius() const override;

private:
    QString m_icon;
    Ink m_lit;
};

/// A button in a dashed outline, which adds a row.
class GridDashedButton : public HoverButton
{
public:
    struct Look
    {
        int fontSize;
        QMargins padding;
        int radius;
    };

    GridDashedButton(const QString &title, const Look &look, QWidget *parent);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintFace(QPainter &painter) override;
    [[nodiscard]] double cornerRadius() const override;

private:
    Look m_look;
};
