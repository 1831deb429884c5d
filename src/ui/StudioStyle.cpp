/*
 * Turns a palette and a role into the colours and fonts that widgets paint with. Palette colours
 * are read from the Active group, so a disabled or inactive widget gets the same ones. Field fills
 * and lines are the text colour thinned by `primary`, while the status inks are fixed pairs picked
 * by `isDark`. The font overloads that take a text style look up its size and weight, then hand
 * over to the one that builds the font.
 */
#include "ui/StudioStyle.h"

#include <array>
#include <cmath>

// Judged by the window's ground: #1B1C20 has a lightness of about 0.12, so it counts as dark.
bool StudioStyle::isDark(const QPalette &palette)
{
    return canvas(palette).lightnessF() < 0.5;
}

QColor StudioStyle::surface(const QPalette &palette)
{
    return palette.color(QPalette::Active, QPalette::Base);
}

QColor StudioStyle::canvas(const QPalette &palette)
{
    return palette.color(QPalette::Active, QPalette::Window);
}

QColor StudioStyle::field(const QPalette &palette)
{
    return primary(palette, 0.055);
}

QColor StudioStyle::line(const QPalette &palette)
{
    return primary(palette, 0.09);
}

QColor StudioStyle::primary(const QPalette &palette, double opacity)
{
    return faded(palette.color(QPalette::Active, QPalette::Text), opacity);
}

QColor StudioStyle::accent(const QPalette &palette)
{
    return palette.color(QPalette::Active, QPalette::Highlight);
}

QColor StudioStyle::ink(const QPalette &palette, Ink ink)
{
    switch (ink) {
    case Ink::Primary:
        break;
    case Ink::Secondary:
        return primary(palette, 0.66);
    case Ink::Tertiary:
        return primary(palette, 0.45);
    case Ink::Accent:
        return palette.color(QPalette::Active, QPalette::Link);
    case Ink::Success:
        return QColor(isDark(palette) ? 0x62CF8A : 0x1A7540);
    case Ink::Warning:
        return QColor(isDark(palette) ? 0xFFB14D : 0xB25A00);
    case Ink::Danger:
        return QColor(isDark(palette) ? 0xFF7B72 : 0xCF3530);
    }
    return primary(palette);
}

QColor StudioStyle::platformGray()
{
    return QColor(0x8E8E93);
}

QColor StudioStyle::color(const QString &type)
{
    return QColor(hex(type));
}

QColor StudioStyle::faded(QColor color, double opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

QColor StudioStyle::mixed(const QColor &from, const QColor &to, double amount)
{
    // One lambda serves all four channels through a pointer to the getter. Opacity is blended too,
    // and `amount` is not clamped.
    const auto mix = [&](float (QColor::*channel)() const) {
        return std::lerp((from.*channel)(), (to.*channel)(), float(amount));
    };
    return QColor::fromRgbF(mix(&QColor::redF), mix(&QColor::greenF), mix(&QColor::blueF), mix(&QColor::alphaF));
}

QFont StudioStyle::font(TextStyle style)
{
    return font(style, style == TextStyle::Headline ? QFont::DemiBold : QFont::Normal);
}

QFont StudioStyle::font(TextStyle style, QFont::Weight weight)
{
    // Indexed by the enum's value, so the order must match TextStyle: Body is 5 and gives 13.
    // Headline has the same size and differs by weight.
    constexpr std::array sizes{30, 22, 18, 15, 13, 13, 12, 12, 11, 10};
    return font(sizes[int(style)], weight);
}

QFont StudioStyle::font(double size, QFont::Weight weight)
{
    QFont font("Inter");
    // The fraction is dropped, so 12.8 becomes 12; Qt refuses a pixel size below 1.
    font.setPixelSize(int(size));
    font.setWeight(weight);
    // Full hinting would snap letters to whole pixels and spoil their spacing.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

QFont StudioStyle::monospacedFont(double size)
{
    QFont monospaced = font(size);
    monospaced.setFamilies({"DejaVu Sans Mono", "monospace"});
    monospaced.setStyleHint(QFont::Monospace);
    return monospaced;
}
