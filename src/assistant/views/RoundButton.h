/*
 * Declares a 28 by 28 button whose look is fixed at construction, while its title, tool tip and
 * icon can be replaced together later.
 */
#pragma once

#include "ui/HoverButton.h"
#include "ui/Surfaces.h"

/// A symbol on a disc, beside the text of the composer.
class RoundButton : public HoverButton
{
    Q_OBJECT

public:
    enum class Look { Quiet, Prominent };

    struct Face
    {
        QString title;
        QString toolTip;
        QString icon;
    };

    explicit RoundButton(Look look, QWidget *parent = nullptr);

    void setFace(const Face &face);

    [[nodiscard]] QSize sizeHint() const override { return {28, 28}; }

protected:
    void paintFace(QPainter &painter) override;
    [[nodiscard]] double cornerRadius() const override { return Surfaces::capsule; }

private:
    Look m_look;
    // The one part of the face kept here; setFace hands the title and tool tip to the base class.
    QString m_icon;
};
