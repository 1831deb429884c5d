/*
 * Paints the menus in the grid's cells. One routine draws both faces: a plain one that shows a
 * ground only under the pointer, and a filled one for an AIAS level. The AIAS picker adds the
 * level's name and colour, and repeats the text in its tooltip and accessible name, as the face
 * may cut it short.
 */
#include "board/grid/GridPicker.h"

#include "ui/Icons.h"
#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"

#include <QPainter>

using namespace StudioStyle;

namespace {

constexpr int padding = 6;
constexpr int chevronWidth = 13;

/// The fills are pale in light and dark alike, so what goes on them is always dark.
constexpr QColor inkOnFill(17, 24, 39);

/// Nothing for a selection that names no level.
std::optional<QColor> levelColor(const QString &selection)
{
    static const QHash<QString, QColor> colors{
        {"1", 0x64DEFF}, {"2", 0xC1FFD2}, {"3", 0xCFDEFF}, {"4", 0xFFFECB}, {"5", 0xFFC1EE},
    };
    return colors.contains(selection) ? std::optional(colors[selection]) : std::nullopt;
}

}

GridPicker::GridPicker(const ActivityChoice &choice, QWidget *parent)
    : ChoiceButton(choice, parent)
{
}

// Asks for no room for the text, which is elided to whatever width the cell gets.
QSize GridPicker::sizeHint() const
{
    return {padding + chevronWidth, 23};
}

// Hover strengthens both faces: halfway, a filled border has an opacity of 0.625, between 0.35 and
// 0.9, and a plain border half of its own. At rest a plain face has neither ground nor border.
void GridPicker::paintMenuLabel(QPainter &painter, const QString &text, const std::optional<QColor> &fill)
{
    const QColor ground = fill ? mixed(*fill, Qt::black, 0.03 * hover()) : primary(palette(), 0.06 * hover());
    const QColor border = fill ? faded(inkOnFill, std::lerp(0.35, 0.9, hover())) : faded(line(palette()), hover());
    if (fill || hover() > 0) {
        Surfaces::fill(painter, rect(), cornerRadius(), ground);
        Surfaces::stroke(painter, rect(), cornerRadius(), border);
    }

    // A button 100 wide leaves 100 - 6 - 13 = 81 for the text. The chevron's room stays reserved
    // even when a disabled button does not show it.
    const QRect textArea = rect().adjusted(padding, 0, -chevronWidth, 0);
    // Set before the text is drawn, because the elision measures with the painter's font.
    painter.setFont(fill ? StudioStyle::font(11, QFont::DemiBold) : StudioStyle::font(12));
    painter.setPen(fill ? inkOnFill : primary(palette()));
    painter.drawText(textArea, Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(painter.font()).elidedText(text, Qt::ElideRight, textArea.width()));
    if (isEnabled())
        Icons::paint(painter, QRect(textArea.right(), 0, chevronWidth, height()), "choose", 8,
                     fill ? faded(inkOnFill, 0.7) : ink(palette(), Ink::Secondary));
}

void GridPicker::paintChoice(QPainter &painter)
{
    paintMenuLabel(painter, label());
}

double GridPicker::cornerRadius() const
{
    return 4;
}

GridAIASPicker::GridAIASPicker(const Binding<Activity> &activity, QWidget *parent)
    : GridPicker(ActivityChoice::aias(activity), parent)
{
    // The value passed in is ignored: shownText() reads the selection itself, so the tooltip and
    // the face use the same wording.
    selection().observe(this, [this](const QString &) {
        setToolTip("Place de l’IA · AIAS 2.1 : " + shownText());
        setAccessibleName("AIAS : " + shownText());
    });
}

void GridAIASPicker::paintChoice(QPainter &painter)
{
    // A value outside 1 to 5 has no colour and gets the plain face.
    paintMenuLabel(painter, shownText(), levelColor(value()));
}

// A known level reads as AIAS, its value and its label; any other value falls back on the label of
// the choice.
QString GridAIASPicker::shownText() const
{
    const QList<Choice> &levels = Pedagogy::aiasLevels();
    return Pedagogy::contains(value(), levels) ? "AIAS " + value() + " · " + Pedagogy::label(value(), levels) : label();
}
