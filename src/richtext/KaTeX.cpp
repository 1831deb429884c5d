/*
 * Joins the style sheet, both scripts and `renderMath` into one string, with the fonts found in
 * the bundle written into the style sheet as base64.
 */
#include "richtext/KaTeX.h"

#include "core/Patterns.h"

namespace {

QByteArray read(const Bundle &bundle, const QString &name)
{
    return bundle.contents("Web/katex/" + name);
}

/// Each font keeps one source, its WOFF2 file as a data address.
QString css(const Bundle &bundle)
{
    // The match runs to the next `;` or `}`, so the alternative sources listed after the WOFF2
    // file are dropped with it.
    static const QRegularExpression fontSources(R"(src:url\(fonts/([A-Za-z0-9_-]+)\.woff2\)[^;}]*)");
    return Patterns::replaced(read(bundle, "katex.min.css"), fontSources, [&](const QRegularExpressionMatch &match) {
        const QByteArray font = read(bundle, "fonts/" + match.captured(1) + ".woff2");
        // A font that reads as empty leaves its declaration unchanged.
        if (font.isEmpty())
            return match.captured();
        return QString("src:url(data:font/woff2;base64," + font.toBase64() + ") format(\"woff2\")");
    });
}

QString script(const Bundle &bundle)
{
    // The line break keeps a `//` comment ending the first script from swallowing the second.
    return read(bundle, "katex.min.js") + '\n' + read(bundle, "auto-render.min.js");
}

}

const QString &KaTeX::head()
{
    static const QString text = head(Bundle::module());
    return text;
}

QString KaTeX::head(const Bundle &bundle)
{
    return "<style>" + css(bundle) + "</style><script>" + script(bundle) + '\n' + renderMathFunction + "</script>";
}
