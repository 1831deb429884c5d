#pragma once

#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QWidget>

/// What a preview lies on: the fill of a text field, but fainter. When its focus proxy is a Tab stop, which
/// scrolls the preview, it shows the ring of that stop.
class PreviewGround : public QWidget
{
public:
    PreviewGround(double radius, double opacity)
        : m_radius(radius)
        , m_opacity(opacity)
    {
        connect(qApp, &QApplication::focusChanged, this, [this](const QWidget *before, const QWidget *now) {
            if (focusProxy() && (before == focusProxy() || now == focusProxy()))
                update();
        });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        Surfaces::fill(painter, rect(), m_radius, StudioStyle::faded(StudioStyle::field(palette()), m_opacity));
        if (focusProxy())
            Surfaces::paintFocusRing(painter, rect(), m_radius, palette(), Theme::showsFocus(focusProxy()));
    }

private:
    double m_radius;
    double m_opacity;
};
