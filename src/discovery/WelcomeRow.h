#pragma once

#include "ui/HoverButton.h"

/// One way to begin, as a wide button.
class WelcomeRow : public HoverButton
{
    Q_OBJECT

public:
    struct Content
    {
        QString title;
        QString detail;
        QString icon;
        QString tint; ///< The learning type whose colour the icon borrows.
    };

    explicit WelcomeRow(Content content, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override { return {320, 62}; }

protected:
    void paintFace(QPainter &painter) override;
    [[nodiscard]] double cornerRadius() const override { return radius; }

private:
    static constexpr int radius = 14;

    Content m_content;
};
