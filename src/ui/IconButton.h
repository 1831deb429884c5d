#pragma once

#include "ui/HoverButton.h"
#include "ui/StudioStyle.h"

/// A square button that shows only a symbol; its title is its tooltip. It takes the accent colour while checked.
class IconButton : public HoverButton
{
    Q_OBJECT

public:
    static constexpr int side = 26;

    IconButton(const QString &title, QString icon, double size, QWidget *parent = nullptr);

    void setSymbol(const QString &icon);

    /// The colour of the symbol while not checked; a destructive button is `Ink::Danger`.
    void setInk(Ink ink);

    [[nodiscard]] QSize sizeHint() const override { return {side, side}; }

protected:
    void paintFace(QPainter &painter) override;

private:
    QString m_icon;
    double m_size;
    Ink m_ink = Ink::Secondary;
};
