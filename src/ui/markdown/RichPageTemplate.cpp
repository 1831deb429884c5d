/*
 * Assembles the single HTML document that holds the styles, the scripts and an empty content
 * element. The theme's colours are not part of it: they come later through setTheme() as CSS
 * variables, so a change of palette needs no reload. The script talks back through the web channel
 * object named size, first to say that it runs and then to give heights.
 */
#include "ui/markdown/RichPageTemplate.h"

#include "richtext/KaTeX.h"
#include "ui/StudioStyle.h"

#include <QFile>

namespace {

constexpr auto opening =
    R"(<!doctype html><html lang="fr"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">)";

// `--ink` holds bare numbers such as 20,20,20, so that rgb() and rgba() can both use it. The outer
// margins of the content are removed and the body is a flow-root: margins that stuck out of the
// body would be missing from the height that the script measures.
constexpr auto baseStyle = R"css(html.dark{color-scheme:dark}
html,body{margin:0;padding:0;background:transparent}
body{font-family:Inter,sans-serif;font-size:var(--size,14px);line-height:1.55;color:rgb(var(--ink));-webkit-font-smoothing:antialiased;word-wrap:break-word;padding:var(--pad,0)}
body>*:first-child,#content>*:first-child,#content>.section:first-child>*:first-child{margin-top:0}body>*:last-child,#content>*:last-child,#content>.section:last-child>*:last-child{margin-bottom:0}
body{display:flow-root}
p{margin:0 0 .7em}h1,h2,h3,h4{line-height:1.25;margin:1.1em 0 .45em}h2{font-size:1.35em}h3{font-size:1.15em}h4{font-size:1em}
ul,ol{margin:0 0 .7em;padding-left:1.4em}li{margin:.15em 0}
blockquote{margin:0 0 .7em;padding:.1em .9em;border-left:3px solid rgba(var(--ink),.22);color:rgba(var(--ink),.72)}
a{color:var(--link);text-decoration:none}a:hover{text-decoration:underline}
code{font:.92em "DejaVu Sans Mono",monospace;background:rgba(var(--ink),.08);padding:.05em .3em;border-radius:4px}
.math-block{margin:.6em 0;overflow-x:auto}.katex-display{margin:.4em 0}
.empty{color:rgba(var(--ink),.45)}
table{border-collapse:collapse;width:100%;margin:.4em 0 1em;font-size:.95em}
th,td{text-align:left;vertical-align:top;padding:.45em .6em;border-bottom:1px solid rgba(var(--ink),.12)}
th{font-weight:600;color:rgba(var(--ink),.7)}
kbd{font:600 .85em Inter,sans-serif;border:1px solid rgba(var(--ink),.2);border-bottom-width:2px;border-radius:5px;padding:0 .35em;white-space:nowrap})css";

// report() stays silent until there is content, and the message sent on opening the channel
// carries a height of 0 that only announces the page. Both setContent() and patchContent() end
// with report(), even if the height is the same, and RichWebView waits for that. In patchContent()
// the children move up as they are removed, so the index stays at start: with a b c d, start 1 and
// removed 2, b and c go and the new sections land before d. Sections with a $ are typeset once
// they come within one view height of the view.
constexpr auto pageScript = R"js(
let sizeHandler, hasContent=false;
function contentHeight(){ return Math.ceil(document.body.getBoundingClientRect().height); }
function report(){ if(hasContent) sizeHandler?.postMessage(pageLoad, contentHeight()); }
function setTheme(theme){ const root=document.documentElement; root.classList.toggle('dark', theme.dark); for (const name of ['ink','link']) root.style.setProperty('--'+name, theme[name]); }
function setContent(html){ const c=document.getElementById('content'); c.innerHTML=html; hasContent=true; document.dispatchEvent(new Event('rich-content-updated')); renderMath(c); report(); }
const nearView=new IntersectionObserver(entries=>{ for (const entry of entries) if (entry.isIntersecting) { nearView.unobserve(entry.target); renderMath(entry.target); } }, {rootMargin:'100% 0px'});
function patchContent(start, removed, sections){ const c=document.getElementById('content'); for (let i=0; i<removed; ++i) c.children[start].remove(); const next=c.children[start]||null; for (const html of sections){ const section=document.createElement('div'); section.className='section'; section.innerHTML=html; c.insertBefore(section, next); if (html.includes('$')) nearView.observe(section); } hasContent=true; report(); }
function reveal(id){ const el=document.getElementById(id); if(!el) return; let p=el; while(p){ if(p.tagName==='DETAILS') p.open=true; p=p.parentElement; } const chapter=el.querySelector(':scope > details'); if(chapter) chapter.open=true; el.scrollIntoView({behavior:matchMedia('(prefers-reduced-motion: reduce)').matches?'instant':'smooth',block:'start'}); }
new ResizeObserver(report).observe(document.body);
addEventListener('load', () => new QWebChannel(qt.webChannelTransport, channel => { sizeHandler=channel.objects.size; sizeHandler.postMessage(pageLoad, 0); }));
)js";

// The source must not contain a closing script tag: the HTML parser would end the script there.
QString script(const QString &source)
{
    return "<script>" + source + "</script>";
}

// If the resource cannot be opened the script is empty, QWebChannel is undefined in the page and
// its first message never comes.
QString channelScript()
{
    QFile file(":/qtwebchannel/qwebchannel.js");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}

// The order matters. extraStyle follows the base style and so wins over rules of equal weight. The
// page script stands after the opening body tag because it observes document.body at once.
// pageLoad is declared ahead of it, as in const pageLoad=3; for the third load, and extraScript
// comes last, where it can use the page's functions. setContent() calls renderMath() with or
// without the typesetter, so the light page gets that function too.
QString RichPageTemplate::html(const Presentation &presentation, Math math, int load)
{
    const QString body = QString(R"(<body style="--size:%1px;--pad:%2px"><main id="content"></main>)")
                             .arg(int(presentation.fontSize))
                             .arg(int(presentation.padding));
    // One join, as the head is too large to be copied piece after piece.
    return QStringList{opening,
                       math == Math::With ? KaTeX::head() : script(KaTeX::renderMathFunction),
                       "\n<style>",
                       baseStyle,
                       presentation.extraStyle,
                       "</style></head>\n",
                       body,
                       script(channelScript()),
                       script(QString("const pageLoad=%1;").arg(load) + pageScript),
                       script(presentation.extraScript),
                       "</body></html>"}
        .join(QString());
}

// The keys are those that setTheme() reads: dark toggles a class, while ink and link become the
// variables `--ink` and `--link`.
JSONObject RichPageTemplate::theme(const QPalette &palette)
{
    const QColor ink = StudioStyle::primary(palette);
    return {
        {"dark", StudioStyle::isDark(palette)},
        {"ink", QString("%1,%2,%3").arg(ink.red()).arg(ink.green()).arg(ink.blue())},
        {"link", StudioStyle::ink(palette, Ink::Accent).name()},
    };
}
