/*
 * Turns a symbol's key into a coloured pixmap: drawing finds the SVG, tinted renders and caches
 * it, and paintAtExtent centres it. Icons::paint takes size and colour from its caller, while the
 * engine behind Icons::icon takes them from the rectangle and the painter's pen.
 */
#include "ui/Icons.h"

#include "core/Bundle.h"
#include "core/JSON.h"

#include <QIconEngine>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace {

QByteArray drawing(const QString &key)
{
    // Parsed at the first call and kept from then on.
    static const JSONObject symbols = JSON::parse(Bundle::module().contents("symbols.json")).toObject();
    const QString name = symbols[symbols.contains(key) ? key : "undefined"].toString();
    // A thin outline brings the strokes up to the weight of the text beside them.
    return Bundle::module()
        .contents("Icons/" + name + ".svg")
        .replace(R"(fill="currentColor")", R"(fill="#000" stroke="#000" stroke-width=".3" stroke-linejoin="round")");
}

QPixmap tinted(const QString &key, int extent, const QColor &color, double pixelRatio)
{
    const int pixels = qRound(extent * pixelRatio);
    // Holds everything the picture depends on. It counts device pixels, so an extent of 16 at
    // ratio 2 shares its entry with 32 at ratio 1.
    const QString cacheKey = "icon/" + key + '/' + QString::number(pixels) + '/' + QString::number(color.rgba());
    QPixmap pixmap;
    if (QPixmapCache::find(cacheKey, &pixmap))
        return pixmap;
    pixmap = QPixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QSvgRenderer renderer(drawing(key));
    // The added outline reaches half its width, 0.15, beyond the shape, and would be cut off at
    // the edge without this margin.
    renderer.setViewBox(renderer.viewBoxF().adjusted(-0.15, -0.15, 0.15, 0.15));
    renderer.render(&painter);
    // SourceIn keeps the alpha of the drawing and replaces its colour, so the black of the SVG
    // never shows.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
    // The painter has to let go of the pixmap before the cache takes a copy.
    painter.end();
    QPixmapCache::insert(cacheKey, pixmap);
    return pixmap;
}

void paintAtExtent(QPainter &painter, const QRectF &rect, const QString &key, int extent, const QColor &color)
{
    const QPoint corner = (rect.center() - QPointF(extent, extent) / 2).toPoint();
    // The pixmap has no pixel ratio of its own; the target rectangle brings it back to logical
    // size.
    painter.drawPixmap(QRect(corner, QSize(extent, extent)),
                       tinted(key, extent, color, painter.device()->devicePixelRatio()));
}

class PenIconEngine : public QIconEngine
{
public:
    explicit PenIconEngine(QString key)
        : m_key(std::move(key))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        paintAtExtent(*painter, rect, m_key, std::min(rect.width(), rect.height()), painter->pen().color());
    }

    /// Stock widgets ask without a painter, and may be light or dark: a middle grey suits both.
    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        return tinted(m_key, std::min(size.width(), size.height()), QColor(0x838896), 1);
    }

    [[nodiscard]] QIconEngine *clone() const override { return new PenIconEngine(m_key); }

private:
    QString m_key;
};

}

int Icons::extent(double size)
{
    // A size of 10 gives 11.8, rounded to 12.
    return qRound(size * 1.18);
}

void Icons::paint(QPainter &painter, const QRectF &rect, const QString &key, double size, const QColor &color)
{
    paintAtExtent(painter, rect, key, extent(size), color);
}

QIcon Icons::icon(const QString &key)
{
    return QIcon(new PenIconEngine(key));
}
