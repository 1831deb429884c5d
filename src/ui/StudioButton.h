#pragma once

#include "ui/ActionLabel.h"
#include "ui/HoverButton.h"

/// A button with a title. In a sheet, `setDefault(true)` gives it the Return key.
class StudioButton : public HoverButton
{
    Q_OBJECT

public:
    enum class Look {
        Bordered,
        Prominent,
        Destructive,
        Borderless, ///< Quiet until hovered; in the accent colour while checked.
        Link,
    };
    enum class Size { Small, Regular, Large };

    explicit StudioButton(const ActionLabel &label, Look look = Look::Bordered, Size size = Size::Regular,
                          QWidget *parent = nullptr);

    void setLabel(const ActionLabel &label);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintFace(QPainter &painter) override;
    [[nodiscard]] double cornerRadius() const override;

private:
    [[nodiscard]] QColor fillColor() const;
    [[nodiscard]] QColor textColor() const;

    QString m_icon;
    Look m_look;
    Size m_size;
};
