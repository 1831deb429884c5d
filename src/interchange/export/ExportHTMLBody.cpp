/*
 * Builds the visible part of the page from texts that ExportContent has already worded. body()
 * puts the cover and introduction in a first piece, adds one piece per moment, and ends with the
 * footer. Small helpers return HTML strings that larger ones nest through fill(), while cover(),
 * card() and chapter() return lists of lines whose first entry opens an element and whose last
 * closes it. Plain texts are escaped where they enter a template, and Markdown fields go through
 * prose().
 */
#include "core/Unicode.h"
#include "interchange/export/ExportHTML.h"
#include "interchange/export/TypePalette.h"
#include "interchange/layout/DecimalText.h"
#include "interchange/layout/Labels.h"
#include "richtext/RichText.h"

#include <cmath>

using Fact = ExportContent::Fact;
using Part = ExportContent::Part;
using Step = ExportContent::Step;

namespace {

/// Puts the pieces in place of %1, %2… in one pass, so that a "%1" in a teacher's text stays as it is.
template <typename... Pieces>
QString fill(const QString &html, const Pieces &...pieces)
{
    // The conversion to QString lets one arg() call take all the pieces. Chained calls would
    // search the text inserted before for markers.
    return html.arg(QString(pieces)...);
}

QString concatenated(const auto &items, const auto &htmlOf)
{
    QString html;
    for (const auto &item : items)
        html += htmlOf(item);
    return html;
}

QString typeStyle(const QString &type)
{
    const TypePalette colors = TypePalette::of(type);
    // Sets CSS variables on the element itself, so the same style rules can colour every learning
    // type.
    return fill("--c:#%1;--tint:#%2;--deep:#%3", colors.accent, colors.tint, colors.deep);
}

QString percent(double value, double total)
{
    // Needs a total above zero, which cover() checks before it asks for the legend. Each share is
    // rounded alone: 50 of 120 minutes gives 42 %, and three equal shares give 33 % each, 99 %
    // together.
    return QString::number(std::lround(value / total * 100)) + " %";
}

/// The colon is hidden from the eye, but read aloud and found again on import.
QString label(const QString &text)
{
    return fill(R"(<strong>%1<span class="vh"> :</span></strong>)", text.toHtmlEscaped());
}

QString facts(const QList<Fact> &list, const QString &className)
{
    const auto item = [](const Fact &fact) {
        // The competencies are recognised by their label, so card() must add them under the same
        // Labels::competencies for the item to get the wide class.
        return fill("<li%1>%2 <span>%3</span></li>", fact.label == Labels::competencies ? R"( class="wide")" : "",
                    label(fact.label), fact.value.toHtmlEscaped());
    };
    return fill(R"(<ul class="%1">%2</ul>)", className, concatenated(list, item));
}

QString prose(const QString &markdown, const QString &className = "md")
{
    return fill(R"(<div class="%1">%2</div>)", className, ExportHTML::markdown(markdown));
}

QString numberedTitle(const Part &part)
{
    return fill(R"(<span class="num">%1.</span> %2)", QString::number(part.number), part.title.toHtmlEscaped());
}

QString timeline(const ExportContent &content)
{
    const auto segment = [](const Step &step) {
        const QStringList title{step.number, step.typeLabel, ExportContent::clock(step.minutes)};
        // The minutes serve as the flex grow factor on a zero basis, so widths follow durations:
        // steps of 30 and 90 minutes take a quarter and three quarters of the bar.
        // ExportContent::number() would not do here, since CSS does not accept its decimal comma.
        return fill(R"(<span style="flex:%1 1 0;%2" title="%3"></span>)", DecimalText::of(step.minutes),
                    typeStyle(step.type), title.join(Labels::separator).toHtmlEscaped());
    };
    return fill(
        R"(<div class="timeline" role="img" aria-label="Déroulé des activités, proportionnel à leur durée">%1</div>)",
        concatenated(content.steps(), segment));
}

QString legend(const ExportContent &content)
{
    // The total is computed once, when the lambda is made, and not again for each share.
    const auto item = [total = content.minutes()](const ExportContent::Share &share) {
        return fill(R"(<span style="%1"><i></i>%2 <b>%3</b> · %4</span>)", typeStyle(share.type),
                    share.label.toHtmlEscaped(), ExportContent::clock(share.minutes), percent(share.minutes, total));
    };
    return fill(R"(<div class="legend">%1</div>)", concatenated(content.shares, item));
}

QString overview(const QList<Part> &parts)
{
    const auto dot = [](const Step &step) {
        return fill(R"(<i style="%1" title="%2"></i>)", typeStyle(step.type), step.typeLabel.toHtmlEscaped());
    };
    const auto row = [&](const Part &part) {
        return fill(R"(<tr><td>%1</td><td><span class="dots">%2</span></td><td class="time">%3</td></tr>)",
                    numberedTitle(part), concatenated(part.steps, dot), ExportContent::clock(part.minutes));
    };
    return fill(
        R"(<table class="overview"><thead><tr><th>Séance</th><th>Activités</th><th class="time">Durée</th></tr></thead><tbody>%1</tbody></table>)",
        concatenated(parts, row));
}

QStringList cover(const ExportContent &content)
{
    const auto chip = [](const QString &text) { return fill("<span>%1</span>", text.toHtmlEscaped()); };
    // The header element opened here is closed by the last piece, so whatever belongs to the cover
    // must be added in between.
    QStringList pieces{fill(R"(<header class="cover"><div class="eyebrow">%1</div>)", content.eyebrow()),
                       fill("<h1>%1</h1>", content.title.toHtmlEscaped()),
                       fill(R"(<div class="summary">%1</div>)", concatenated(content.summary(), chip))};
    if (content.audience == Audience::Teacher)
        pieces += facts(content.facts, "facts");
    // Without any planned minute the bar would have no width to share out and the percentages
    // would divide by zero.
    if (content.minutes() > 0)
        pieces += {timeline(content), legend(content)};
    if (!content.parts.isEmpty())
        pieces += overview(content.parts);
    return pieces << "</header>";
}

QStringList introduction(const ExportContent &content)
{
    const QString section = R"(<section class="intro"><h2>%1</h2>%2</section>)";
    const auto item = [](const QString &outcome) { return fill("<li>%1</li>", RichText::inlineHtml(outcome)); };
    QStringList pieces;
    // The binding follows the order of the fields in Section: title first, then Markdown.
    for (const auto &[title, markdown] : content.sections)
        pieces += fill(section, title.toHtmlEscaped(), prose(markdown));
    if (!content.outcomes.isEmpty()) {
        pieces += fill(section, Labels::outcomes.label,
                       fill(R"(<ul class="outcomes">%1</ul>)", concatenated(content.outcomes, item)));
    }
    return pieces;
}

QStringList card(const Step &step, const ExportContent &content)
{
    const auto heading = [](const QString &text) { return fill(R"(<p class="label">%1</p>)", label(text)); };
    // A copy, because the competencies are shown as one more fact while the step itself stays
    // unchanged. Two of them read "A ; B".
    QList<Fact> list = step.facts;
    if (!step.competencies.isEmpty())
        list.append({Labels::competencies, step.competencies.join(" ; ")});

    QStringList pieces{fill(R"(<article class="activity" style="%1">)", typeStyle(step.type)),
                       fill(R"(<h3><span class="badge">%1</span> <span class="kind">%2</span></h3>)", step.number,
                            step.typeLabel.toHtmlEscaped()),
                       facts(list, content.audience == Audience::Teacher ? "fiche" : "fiche compact")};
    // Each heading is added together with its text, so an empty field leaves no lone heading. This
    // is also how what the students' version leaves out disappears from the card.
    if (!step.description.isEmpty())
        pieces += heading(Labels::description.label) + prose(step.description);
    if (!step.instructions.isEmpty())
        pieces += fill(R"(<div class="consignes">%1%2</div>)", heading(content.instructionsLabel()),
                       prose(step.instructions));
    if (!step.notes.isEmpty())
        pieces += heading(Labels::notes.label) + prose(step.notes, "md muted");
    return pieces << "</article>";
}

/// Nothing for an empty text.
QString panel(const Labels::Field &field, const QString &markdown, const QString &className = "panel")
{
    if (markdown.isEmpty())
        return {};
    return fill(R"(<div class="%1"><h3>%2</h3>%3</div>)", className, field.label, prose(markdown));
}

QStringList chapter(const Part &part, const ExportContent &content)
{
    QStringList pieces{fill(R"(<section class="moment"><h2>%1</h2>)", numberedTitle(part)),
                       fill(R"(<p class="moment-meta">%1</p>)", ExportContent::partSummary(part).toHtmlEscaped())};
    // Both panels are empty strings when their texts are, so one test on the sum decides whether
    // the surrounding div is needed.
    const QString panels = panel(Labels::objectives, part.objectives) + panel(Labels::intentions, part.intentions);
    if (!panels.isEmpty())
        pieces += fill(R"(<div class="panels">%1</div>)", panels);
    for (const Step &step : part.steps)
        pieces += card(step, content);
    // panel() would return an empty string for empty notes, but adding that to the list would
    // still leave a blank line in the page.
    if (!part.notes.isEmpty())
        pieces += panel(Labels::momentNotes, part.notes, "panel teacher-notes");
    return pieces << "</section>";
}

}

QByteArrayList ExportHTML::body(const ExportContent &content, const QDateTime &date)
{
    // An import turns every line end into a line feed, and must then find the same checksum.
    const auto lines = [](const QStringList &pieces) {
        return Unicode::withLineFeeds(pieces.join('\n')).toUtf8() + '\n';
    };
    // Each piece ends with a line feed and is already UTF-8. ExportHTML::document() computes its
    // checksum over these bytes as they are, so nothing may reformat them afterwards.
    QByteArrayList html{lines(cover(content) + introduction(content))};
    for (const Part &part : content.parts)
        html += lines(chapter(part, content));
    // This line holds fixed words and a date, with no text from the scenario, so its line ends
    // need no conversion.
    html += fill("<footer><span>%1</span></footer>", ExportContent::closingLine(date)).toUtf8();
    return html;
}
