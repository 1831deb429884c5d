/*
 * Paints the square chips of an activity card and connects them to what they edit. The choice
 * chips inherit their selection handling from ChoiceButton and differ in how paintChoice() draws
 * the value, while the competency chip opens a sheet instead. Most faces start with paintChip(),
 * which lays the fill and gives the colour for the symbol on top.
 */
#include "board/cards/ActivityChips.h"

#include "board/competencies/CompetencySheet.h"
#include "ui/Icons.h"
#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"
#include "ui/TypeBadge.h"

#include <QPainter>

using namespace StudioStyle;

namespace {

constexpr QSize chipSize(26, 26);
constexpr double chipRadius = 8;
constexpr double symbolSize = 12;

/// Paints the fill of a chip and returns the colour of what goes on it.
QColor paintChip(QPainter &painter, const QAbstractButton &chip, double hover)
{
    // Pressing overrides hover and goes beyond it: the opacity is 0.06 at rest, 0.13 with hover at
    // 1 and 0.172 while pressed.
    const double pressure = chip.isDown() ? 1.6 : hover;
    Surfaces::fill(painter, chip.rect(), chipRadius, primary(chip.palette(), 0.06 + 0.07 * pressure));
    return primary(chip.palette(), 0.75);
}

}

ChoiceChip::ChoiceChip(const ActivityChoice &choice, QWidget *parent)
    : ChoiceButton(choice, parent)
{
}

QSize ChoiceChip::sizeHint() const
{
    return chipSize;
}

void ChoiceChip::paintChoice(QPainter &painter)
{
    // paintChip() is evaluated as an argument, so the fill is down before the symbol is drawn over
    // it.
    Icons::paint(painter, rect(), value(), symbolSize, paintChip(painter, *this, hover()));
}

double ChoiceChip::cornerRadius() const
{
    return chipRadius;
}

TypeChip::TypeChip(const Binding<Activity> &activity, QWidget *parent)
    : ChoiceChip(ActivityChoice::type(activity), parent)
{
}

void TypeChip::paintChoice(QPainter &painter)
{
    TypeBadge::paint(painter, rect(), value());
    // The badge brings its own colours, so hover is a thin black veil over it rather than a change
    // of fill.
    Surfaces::fill(painter, rect(), chipRadius, faded(Qt::black, 0.08 * hover()));
}

AIASChip::AIASChip(const Binding<Activity> &activity, QWidget *parent)
    : ChoiceChip(ActivityChoice::aias(activity), parent)
{
    // The spoken description follows the selection, while tooltip and name stay the same for every
    // level.
    selection().observe(this, [this](const QString &) {
        setToolTip("Place de l’IA · AIAS 2.1");
        setAccessibleName("AIAS");
        setAccessibleDescription(label());
    });
}

void AIASChip::paintChoice(QPainter &painter)
{
    const QColor color = paintChip(painter, *this, hover());
    // The value is drawn as text only if it is a known level; an empty or unknown one gets the
    // symbol.
    if (!Pedagogy::contains(value(), Pedagogy::aiasLevels()))
        return Icons::paint(painter, rect(), "wand", symbolSize, color);
    painter.setFont(StudioStyle::font(symbolSize, QFont::Bold));
    painter.setPen(color);
    painter.drawText(rect(), Qt::AlignCenter, value());
}

CompetencyChip::CompetencyChip(const Binding<Activity> &activity, QWidget *parent)
    : HoverButton(parent)
{
    setTitle("Choisir les compétences");
    setToolTip(title());
    connect(this, &HoverButton::clicked, this, [this, activity] { (new CompetencySheet(activity, this))->open(); });
}

QSize CompetencyChip::sizeHint() const
{
    return chipSize;
}

void CompetencyChip::paintFace(QPainter &painter)
{
    Icons::paint(painter, rect(), "tools", symbolSize, paintChip(painter, *this, hover()));
}

double CompetencyChip::cornerRadius() const
{
    return chipRadius;
}
