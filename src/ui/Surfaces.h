#pragma once

#include <QPainter>
#include <QPalette>

/// The rounded shapes that everything is painted from. Each call leaves the painter as it found it.
namespace Surfaces {

/// A radius that makes a capsule of any rectangle.
constexpr double capsule = 1e6;

constexpr double fieldRadius = 9;

struct Shadow
{
    double opacity = 0.07;
    int blur = 12;
    int drop = 4;

    /// The area that the shadow of `rect` covers.
    [[nodiscard]] QRect bounds(const QRect &rect) const;
};

/// A rectangle that may be far larger than any screen, cut back to where its corners and its shadow no
/// longer show in `exposed`.
[[nodiscard]] QRect trimmed(const QRect &rect, const QRect &exposed);

void fill(QPainter &painter, const QRectF &rect, double radius, const QBrush &brush);

/// The line lies inside the rectangle.
void stroke(QPainter &painter, const QRectF &rect, double radius, const QColor &color, double width = 1);

/// Lengths are in pixels.
struct Dashes
{
    double width;
    double dash;
    double gap;
};

void strokeDashed(QPainter &painter, const QRectF &rect, double radius, const QColor &color, const Dashes &dashes);

/// Paint it before the shape itself; it reaches outside `rect`.
void paintShadow(QPainter &painter, const QRect &rect, int radius, const Shadow &shadow = {});

/// The surface colour and a hairline.
void paintCard(QPainter &painter, const QRectF &rect, double radius, const QPalette &palette);

/// A translucent pane and a hairline, for what floats over a picture or a tinted ground.
void paintGlass(QPainter &painter, const QRectF &rect, double radius, const QPalette &palette);

void paintFocusRing(QPainter &painter, const QRectF &rect, double radius, const QPalette &palette, double strength = 1);

/// The ring of a control filled with the accent colour, on which `paintFocusRing` would not show: a white line
/// just inside its edge.
void paintFocusRingOnAccent(QPainter &painter, const QRectF &rect, double radius);

}
