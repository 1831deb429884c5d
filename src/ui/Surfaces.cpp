/*
 * Paints rounded fills, outlines and shadows. Fills and strokes all end in `drawRounded`, which
 * bounds the radius and restores the painter; cards, glass and focus rings only choose colours and
 * widths for them. Shadows take another path: the shadow of a disc is computed once for each
 * radius and blur, kept in the pixmap cache, and stretched to the rectangle in nine parts.
 */
#include "ui/Surfaces.h"

#include "ui/StudioStyle.h"

#include <QPixmapCache>
#include <qdrawutil.h>

#include <cmath>

namespace {

void drawRounded(QPainter &painter, const QRectF &rect, double radius, const QPen &pen, const QBrush &brush)
{
    // At most half the shorter side, so a capsule radius on a 34 by 20 track becomes 10. The outer
    // maximum catches a radius that an inset has made negative.
    radius = std::max(std::min({radius, rect.width() / 2, rect.height() / 2}), 0.0);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(brush);
    painter.drawRoundedRect(rect, radius, radius);
    painter.restore();
}

/// The shadow of a disc. Stretching its middle row and column gives that of any rounded rectangle.
QPixmap shadowTile(int radius, int blur)
{
    // Opacity and drop are left out of the key because they are applied while painting, so shadows
    // that differ only in those share a tile.
    const QString key = QString("shadow/%1/%2").arg(radius).arg(blur);
    QPixmap tile;
    if (QPixmapCache::find(key, &tile))
        return tile;
    // The odd side leaves one middle row and column to stretch: radius 9 and blur 12 give a reach
    // of 21 and a tile of 43 pixels.
    const int reach = radius + blur;
    QImage image(2 * reach + 1, 2 * reach + 1, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Distance from the disc's edge, negative inside. The alpha is 128 on the edge and
            // about 2 at a full blur outside it, so the tile's border is almost clear. The blur is
            // a divisor and must be above zero.
            const double outside = std::hypot(x - reach, y - reach) - radius;
            image.setPixel(x, y, qRgba(0, 0, 0, qRound(255 * std::erfc(1.7 * outside / blur) / 2)));
        }
    }
    tile = QPixmap::fromImage(image);
    QPixmapCache::insert(key, tile);
    return tile;
}

}

QRect Surfaces::Shadow::bounds(const QRect &rect) const
{
    return rect.adjusted(-blur, -blur, blur, blur).translated(0, drop);
}

QRect Surfaces::trimmed(const QRect &rect, const QRect &exposed)
{
    // A side that is cut gets corners and a shadow of its own, 64 pixels outside the exposed area.
    // Radius and shadow must stay within that distance to remain unseen.
    constexpr int reach = 64;
    return rect & exposed.adjusted(-reach, -reach, reach, reach);
}

void Surfaces::fill(QPainter &painter, const QRectF &rect, double radius, const QBrush &brush)
{
    drawRounded(painter, rect, radius, Qt::NoPen, brush);
}

void Surfaces::stroke(QPainter &painter, const QRectF &rect, double radius, const QColor &color, double width)
{
    // A pen is centred on its path, so half its width is taken off each side to keep the line
    // inside. The radius shrinks by as much to stay concentric: a ring 2 wide at radius 9 follows
    // a path of radius 8.
    const double inset = width / 2;
    drawRounded(painter, rect.adjusted(inset, inset, -inset, -inset), radius - inset, QPen(color, width), Qt::NoBrush);
}

void Surfaces::strokeDashed(QPainter &painter, const QRectF &rect, double radius, const QColor &color,
                            const Dashes &dashes)
{
    QPen pen(color, dashes.width, Qt::CustomDashLine, Qt::FlatCap);
    // Qt counts dash patterns in pen widths, so a dash of 6 pixels with a pen of 1.5 is passed as
    // 4. Flat caps keep the dashes from growing into the gaps.
    pen.setDashPattern({dashes.dash / dashes.width, dashes.gap / dashes.width});
    const double inset = dashes.width / 2;
    drawRounded(painter, rect.adjusted(inset, inset, -inset, -inset), radius - inset, pen, Qt::NoBrush);
}

void Surfaces::paintShadow(QPainter &painter, const QRect &rect, int radius, const Shadow &shadow)
{
    // Bounded before the tile is made, so that the corners, each `reach` wide, fit side by side in
    // the shadow's bounds.
    radius = std::min({radius, rect.width() / 2, rect.height() / 2});
    const int reach = radius + shadow.blur;
    painter.save();
    painter.setOpacity(painter.opacity() * shadow.opacity);
    qDrawBorderPixmap(&painter, shadow.bounds(rect), {reach, reach, reach, reach}, shadowTile(radius, shadow.blur));
    painter.restore();
}

void Surfaces::paintCard(QPainter &painter, const QRectF &rect, double radius, const QPalette &palette)
{
    fill(painter, rect, radius, StudioStyle::surface(palette));
    stroke(painter, rect, radius, StudioStyle::primary(palette, 0.07));
}

void Surfaces::paintGlass(QPainter &painter, const QRectF &rect, double radius, const QPalette &palette)
{
    fill(painter, rect, radius, StudioStyle::faded(StudioStyle::surface(palette), 0.85));
    stroke(painter, rect, radius, StudioStyle::primary(palette, 0.08));
}

void Surfaces::paintFocusRing(QPainter &painter, const QRectF &rect, double radius, const QPalette &palette,
                              double strength)
{
    if (strength > 0)
        stroke(painter, rect, radius, StudioStyle::faded(StudioStyle::ink(palette, Ink::Accent), 0.65 * strength), 2);
}

void Surfaces::paintFocusRingOnAccent(QPainter &painter, const QRectF &rect, double radius)
{
    stroke(painter, rect.adjusted(2, 2, -2, -2), radius - 2, Qt::white, 1.5);
}
