#pragma once

#include <QImage>
#include <QWidget>

/// The smallest rectangle around what the widget paints in this colour, or close to it.
inline QRect areaIn(QWidget *widget, const QColor &color)
{
    constexpr int tolerance = 60;
    const QImage image = widget->grab().toImage();
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAbs(qRed(pixel) - color.red()) + qAbs(qGreen(pixel) - color.green())
                    + qAbs(qBlue(pixel) - color.blue())
                < tolerance)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}
