#pragma once

#include "core/JSONValue.h"

class QPalette;

/// The page in which rich text is shown. Its script offers `setTheme(theme)`, `setContent(html)` and `reveal(id)`.
namespace RichPageTemplate {

/// What only a new load can change.
struct Presentation
{
    double fontSize = 14;
    double padding = 0;
    QString extraStyle;  ///< May use the theme: `rgba(var(--ink),.5)`, `var(--link)`, `html.dark`.
    QString extraScript; ///< Runs before there is content: the event "rich-content-updated" announces it.

    bool operator==(const Presentation &) const = default;
};

/// For a page that the mouse never reaches, where nothing can be scrolled: a long formula wraps instead.
inline constexpr auto inertStyle =
    "html{overflow:hidden}::-webkit-scrollbar{display:none}.katex-display>.katex{white-space:normal}";

/// The typesetter is most of the page's weight.
enum class Math { Without, With };

/// The page repeats `load` in each of its messages.
[[nodiscard]] QString html(const Presentation &presentation, Math math, int load);

/// The palette's colours, for `setTheme`.
[[nodiscard]] JSONObject theme(const QPalette &palette);

}
