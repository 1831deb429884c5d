#pragma once

#include "core/Bundle.h"

/// The math typesetter as one self-contained piece of HTML head, for our own pages and for exports.
namespace KaTeX {

/// The page function `renderMath(root)`. It does nothing on a page without the typesetter.
inline constexpr auto renderMathFunction =
    R"(function renderMath(root){ if (window.renderMathInElement) renderMathInElement(root, {delimiters:[{left:"$$",right:"$$",display:true},{left:"$",right:"$",display:false}],throwOnError:false,strict:"ignore",trust:false}); })";

/// The style sheet with its fonts embedded, the scripts and `renderMath`. Built once.
[[nodiscard]] const QString &head();

/// The head made from the given bundle. Missing files leave formulas showing as their source.
[[nodiscard]] QString head(const Bundle &bundle);

}
