/*
 * Paints a night scene in fixed units into an image, then fills a rounded rectangle of the widget
 * with that image. The layers go from back to front: sky, moon, hills, trail, then one tilted card
 * for each step. The steps table drives both the trail and the cards, so moving a centre there
 * moves both. The sky has to come first, because it alone covers the whole image.
 */
#include "discovery/WelcomeIllustration.h"

#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"
#include "ui/TypeBadge.h"

#include <QPainterPath>

using StudioStyle::faded;

namespace {

/// Everything is drawn in these units, then scaled to fit.
constexpr QRectF scene(0, 0, 428, 520);
constexpr QSizeF cardSize(184, 56);
constexpr QColor moonlight(0xFF, 0xF3, 0xD1);
constexpr QColor night(0x1E, 0x2A, 0x6E);

struct Step
{
    QPointF center;
    double tilt;
    const char *type;
    const char *title;
    const char *duration;
};

// From the bottom of the scene to the top, since y grows downwards: 438, 356, 272, 190. The trail
// links them in this order, and a later card is painted over an earlier one.
constexpr Step steps[] = {
    {{132, 438}, -3, "read", "Découvrir", "10 min"},
    {{288, 356}, 2.5, "investigate", "Enquêter", "25 min"},
    {{140, 272}, -2, "discuss", "Débattre", "15 min"},
    {{280, 190}, 3, "produce", "Créer", "30 min"},
};

void paintSky(QPainter &painter)
{
    QLinearGradient sky(scene.topLeft(), scene.bottomLeft());
    sky.setStops({{0, night}, {0.6, QColor(0x3F63DB)}, {1, QColor(0x9DB2F5)}});
    painter.fillRect(scene, sky);

    constexpr QPointF stars[] = {{38, 44},   {72, 168}, {214, 38}, {252, 96},  {318, 52}, {386, 110},
                                 {392, 262}, {26, 226}, {360, 28}, {196, 132}, {34, 348}};
    // The remainder by 3 varies the stars without chance, so that each repaint gives the same sky:
    // radii 1, 1.5 and 2 go with opacities 0.45, 0.65 and 0.85.
    for (std::size_t index = 0; index < std::size(stars); ++index) {
        const double radius = 1 + 0.5 * double(index % 3);
        painter.setBrush(faded(moonlight, 0.45 + 0.2 * double(index % 3)));
        painter.drawEllipse(stars[index], radius, radius);
    }
}

void paintMoon(QPainter &painter)
{
    constexpr QPointF center(118, 92);
    QRadialGradient halo(center, 110);
    halo.setStops({{0, faded(moonlight, 0.24)}, {1, faded(moonlight, 0)}});
    // The whole scene can be filled, because a gradient keeps its last colour beyond its radius,
    // and here that colour is transparent.
    painter.fillRect(scene, halo);

    QPainterPath disc;
    disc.addEllipse(center, 44, 44);
    QPainterPath bite;
    // The bite is centred at (141, 77), about 27 units from the disc's centre. With its radius of
    // 38 it passes the disc's edge of 44, which leaves an open crescent rather than a ring.
    bite.addEllipse(center + QPointF(23, -15), 38, 38);
    painter.fillPath(disc - bite, moonlight);
}

void paintHills(QPainter &painter)
{
    // Left and right are the heights of the ridge at the two edges. A positive swell raises the
    // left half and lowers the right one: 440, 410 and 60 put the control points at 380 and 470.
    // The negative swell of the second hill does the reverse.
    const auto paintHill = [&](double left, double right, double swell, const QColor &color) {
        QPainterPath hill({0, left});
        hill.cubicTo(140, left - swell, 280, right + swell, scene.right(), right);
        hill.lineTo(scene.bottomRight());
        hill.lineTo(scene.bottomLeft());
        painter.fillPath(hill, color);
    };
    paintHill(440, 410, 60, faded(night, 0.22));
    paintHill(470, 478, -50, faded(night, 0.45));
}

/// The dotted way from each step to the next, and on to the moon.
void paintTrail(QPainter &painter)
{
    // The path already stands on the first step, so the first turn of the loop adds no length.
    // From (132, 438) to (288, 356), the control point is (307.5, 438): the trail leaves level,
    // goes an eighth of the way too far, then bends up into the card.
    QPainterPath trail(steps[0].center);
    for (const Step &step : steps)
        trail.quadTo(
            {step.center.x() + (step.center.x() - trail.currentPosition().x()) / 8, trail.currentPosition().y()},
            step.center);
    trail.quadTo(272, 112, 184, 108);
    painter.strokePath(trail, QPen(faded(moonlight, 0.85), 3, Qt::DotLine, Qt::RoundCap));
}

// The origin is moved to the step's centre before rotating, so the card tilts about its own
// middle. Restoring puts back both the scene's transform and the absence of a pen for the next
// card.
void paintStep(QPainter &painter, const Step &step)
{
    const QRectF card(-cardSize.width() / 2, -cardSize.height() / 2, cardSize.width(), cardSize.height());
    // The text starts 56 units in: a margin of 11, the badge of 34 and a gap of 11.
    const QRectF text = card.adjusted(56, 11, -14, -11);
    painter.save();
    painter.translate(step.center);
    painter.rotate(step.tilt);
    Surfaces::fill(painter, card.translated(0, 4), 15, faded(night, 0.22));
    Surfaces::fill(painter, card, 15, Qt::white);
    TypeBadge::paint(painter, {card.left() + 11, card.top() + 11, 34, 34}, step.type);
    Surfaces::fill(painter, {text.left(), text.bottom() - 9, 86, 6}, Surfaces::capsule,
                   faded(StudioStyle::color(step.type), 0.45));
    painter.setPen(night);
    painter.setFont(StudioStyle::font(TextStyle::Headline));
    painter.drawText(text, Qt::AlignTop, step.title);
    painter.setPen(faded(night, 0.6));
    painter.setFont(StudioStyle::font(TextStyle::Caption2));
    painter.drawText(text.translated(0, 3), Qt::AlignTop | Qt::AlignRight, step.duration);
    painter.restore();
}

}

WelcomeIllustration::WelcomeIllustration(QWidget *parent)
    : QWidget(parent)
{
    // Caps the picture at 535 by 650, beyond which the layout has to give the spare room to
    // something else.
    setMaximumSize((scene.size() * 1.25).toSize());
}

void WelcomeIllustration::paintEvent(QPaintEvent *)
{
    // Painted aside and used as a brush, because a clipping path would leave the corners jagged.
    const QSize size = scene.size().scaled(this->size(), Qt::KeepAspectRatio).toSize();
    const double pixelRatio = devicePixelRatio();
    // Device pixels: a widget of 400 by 600 gives a picture of 400 by 486, hence an image of 800
    // by 972 at a ratio of 2.
    QImage picture(size * pixelRatio, QImage::Format_RGB32);
    {
        // The inner scope ends this painter before the image is used as a brush.
        QPainter painter(&picture);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.setPen(Qt::NoPen);
        // Each axis has its own factor, so that the rounding of the size leaves no unpainted strip
        // at an edge.
        painter.scale(picture.width() / scene.width(), picture.height() / scene.height());
        paintSky(painter);
        paintMoon(painter);
        paintHills(painter);
        paintTrail(painter);
        for (const Step &step : steps)
            paintStep(painter, step);
    }
    // Set after the painting, which counted in raw pixels. From here on the image measures its
    // logical size, as the fill below needs.
    picture.setDevicePixelRatio(pixelRatio);

    QPainter painter(this);
    // On whole pixels, so that the picture stays sharp.
    painter.translate(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2));
    Surfaces::fill(painter, QRect({}, size), 24, picture);
}
