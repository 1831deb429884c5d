#pragma once

#include "model/TypeColors.h"

#include <QFont>
#include <QPalette>

/// The colour of a text or an icon, by what it is for.
enum class Ink { Primary, Secondary, Tertiary, Accent, Success, Warning, Danger };

enum class TextStyle { LargeTitle, Title, Title2, Title3, Headline, Body, Callout, Subheadline, Caption, Caption2 };

/// The look of the application as data. Colours come from the palette of the widget being painted,
/// because one window can be dark while another is light. They ignore the disabled state, so that a
/// read-only scenario stays legible.
namespace StudioStyle {

[[nodiscard]] bool isDark(const QPalette &palette);

/// Cards and panels.
[[nodiscard]] QColor surface(const QPalette &palette);

/// The ground of a window.
[[nodiscard]] QColor canvas(const QPalette &palette);

/// The fill of text fields and previews.
[[nodiscard]] QColor field(const QPalette &palette);

/// Separators and table lines.
[[nodiscard]] QColor line(const QPalette &palette);

/// The colour of text, made translucent.
[[nodiscard]] QColor primary(const QPalette &palette, double opacity = 1);

/// The fill of what is selected or prominent; white text goes on it.
[[nodiscard]] QColor accent(const QPalette &palette);

[[nodiscard]] QColor ink(const QPalette &palette, Ink ink);

/// The platform's neutral grey, the same in light and dark.
[[nodiscard]] QColor platformGray();

/// The colour of a learning type. An unknown type is "undefined".
[[nodiscard]] QColor color(const QString &type);

/// The colour with its opacity multiplied.
[[nodiscard]] QColor faded(QColor color, double opacity);

/// `from` at 0, `to` at 1.
[[nodiscard]] QColor mixed(const QColor &from, const QColor &to, double amount);

/// How much of a disabled control shows.
constexpr double disabledOpacity = 0.45;

[[nodiscard]] QFont font(TextStyle style);
[[nodiscard]] QFont font(TextStyle style, QFont::Weight weight);

/// Sizes are in logical pixels.
[[nodiscard]] QFont font(double size, QFont::Weight weight = QFont::Normal);
[[nodiscard]] QFont monospacedFont(double size);

}
