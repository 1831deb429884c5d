#pragma once

#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"

#include <QWidget>

/// What a preview lies on: the fill of a text field, but fainter.
class PreviewGround : public QWidget
{
public:
    PreviewGround(double radius, double opacity)
        : m_radius(radius)
        , m_opacity(opacity)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        Surfaces::fill(painter, rect(), m_radius, StudioStyle::faded(StudioStyle::field(palette()), m_opacity));
    }

private:
    double m_radius;
    double m_opacity;
};
