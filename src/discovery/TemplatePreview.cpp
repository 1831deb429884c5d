/*
 * Builds the reading page for one template as a single column: shape caption, title, facts,
 * activity strip, description, outcomes, then the moments. TemplatePreview::show calls content,
 * which lays out the page and hands its column to addOutcomes and addMoment so that each appends
 * its own block. The page is built anew at each call and keeps no link to the template, so a later
 * change to the template appears only after another show.
 */
#include "discovery/TemplatePreview.h"

#include "core/FrenchNumber.h"
#include "model/SchoolCatalog.h"
#include "ui/Divider.h"
#include "ui/EmptyState.h"
#include "ui/FlowLayout.h"
#include "ui/Label.h"
#include "ui/TypeBadge.h"
#include "ui/TypeStrip.h"
#include "ui/markdown/MarkdownPreview.h"

#include <QBoxLayout>

namespace {

constexpr int margin = 20;
constexpr int badgeSize = 20;
constexpr double textSize = 13;

// Word wrap is turned on here, so texts of unknown length go through this helper, while short ones
// such as durations use Label directly.
Label *paragraph(const QString &text, TextStyle style, Ink ink = Ink::Primary)
{
    auto *label = new Label(text, style, ink);
    label->setWordWrap(true);
    return label;
}

MarkdownPreview *markdown(const QString &text)
{
    auto *preview = new MarkdownPreview(textSize, {});
    preview->setText(text);
    return preview;
}

// French keeps the singular for zero, hence the test above 1: 0 gives "0 moment", 1 gives "1
// moment" and 2 gives "2 moments".
QString counted(qsizetype count, const QString &word)
{
    return QString::number(count) + ' ' + word + (count > 1 ? "s" : "");
}

// Pairs an icon name with each text and skips the empty texts, so a template whose school level is
// unknown shows no lone icon.
QWidget *facts(const TemplateCatalog::Template &chosen)
{
    const Scenario &scenario = chosen.scenario;
    const std::pair<QString, QString> items[] = {
        {"read", chosen.discipline},
        {"tools", TemplatePreview::schoolLevel(scenario, true)},
        {"clock", FrenchNumber::minutes(scenario.duration())},
        {"moment",
         counted(scenario.moments().size(), "moment") + " · " + counted(scenario.activityCount(), "activité")},
    };
    auto *row = new QWidget;
    auto *flow = new FlowLayout(14, row);
    for (const auto &[icon, text] : items) {
        if (text.isEmpty())
            continue;
        auto *label = new Label(text, TextStyle::Callout, Ink::Secondary);
        label->setIcon(icon);
        flow->addWidget(label);
    }
    return row;
}

// Leaves before making the heading when there are no outcomes, so the title never stands over an
// empty list. The labels have no parent until addLayout ties the list to the column of the page.
void addOutcomes(QVBoxLayout *column, const Scenario &scenario)
{
    const JSONArray outcomes = scenario.meta()["sliders"].toArray();
    if (outcomes.isEmpty())
        return;
    auto *list = new QVBoxLayout;
    list->setSpacing(6);
    list->addWidget(new Label("Acquis d’apprentissage", TextStyle::Headline));
    for (const JSONValue &outcome : outcomes)
        list->addWidget(paragraph("•  " + outcome["text"].toString(), TextStyle::Body));
    column->addLayout(list);
}

// Only the description stretches. The badge and the duration keep their own width and stick to the
// top, level with the first line of a long description.
QLayout *activityRow(const Activity &activity)
{
    auto *badge = new TypeBadge(activity["type"], badgeSize);
    auto *duration = new Label(FrenchNumber::minutes(activity.duration()), TextStyle::Callout, Ink::Secondary);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(badge, 0, Qt::AlignTop);
    row->addWidget(markdown(activity["description"]), 1);
    row->addWidget(duration, 0, Qt::AlignTop);
    return row;
}

// The caller gives the number, counted from 1. The divider belongs to the block, so one also
// separates the first moment from what precedes it.
void addMoment(QVBoxLayout *column, int number, const Moment &moment)
{
    auto *title = paragraph(QString::number(number) + ". " + moment["title"], TextStyle::Headline);
    auto *heading = new QHBoxLayout;
    heading->addWidget(title, 1);
    heading->addWidget(new Label(FrenchNumber::minutes(moment.duration()), TextStyle::Callout, Ink::Secondary), 0,
                       Qt::AlignTop);
    auto *block = new QVBoxLayout;
    block->setSpacing(10);
    block->addWidget(new Divider);
    block->addLayout(heading);
    if (!moment["objectives"].isEmpty())
        block->addWidget(paragraph(moment["objectives"], TextStyle::Callout, Ink::Secondary));
    for (const Activity &activity : moment.activities())
        block->addLayout(activityRow(activity));
    column->addLayout(block);
}

// The widgets made here start without a parent. Adding them to the column, which is installed on
// the page, gives them to the page, so deleting the page frees them all.
QWidget *content(const TemplateCatalog::Template &chosen, const TemplateCatalog &catalog)
{
    QFont capitals = StudioStyle::font(TextStyle::Caption, QFont::Bold);
    capitals.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    auto *strip = new TypeStrip(8);
    strip->setActivities(chosen.scenario.activities());

    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(14);
    column->addWidget(new Label(Pedagogy::label(chosen.shape, catalog.shapes).toUpper(), capitals, Ink::Accent));
    auto *title = paragraph(chosen.scenario.name(), TextStyle::Title2);
    // Replaces the font that the Title2 style gave the label with its bold variant.
    title->setFont(StudioStyle::font(TextStyle::Title2, QFont::Bold));
    title->markAsHeading();
    column->addWidget(title);
    column->addWidget(facts(chosen));
    column->addWidget(strip);
    column->addWidget(markdown(chosen.scenario.meta()["description"].toString()));
    addOutcomes(column, chosen.scenario);
    int number = 0;
    for (const Moment &moment : chosen.scenario.moments())
        addMoment(column, ++number, moment);
    // Takes up the spare height, so that a short template stays at the top instead of being spread
    // over the area.
    column->addStretch(1);
    return page;
}

}

TemplatePreview::TemplatePreview(int ringRadius, QWidget *parent)
    : ReadingArea(ringRadius, parent)
{
    setAccessibleName("Aperçu du modèle");
}

// Hides QWidget::show by name: a call without arguments on a TemplatePreview does not find the
// inherited one. A null template gives the empty state.
void TemplatePreview::show(const TemplateCatalog::Template *chosen, const TemplateCatalog &catalog)
{
    QWidget *page = chosen ? content(*chosen, catalog)
                           : new EmptyState("Choisissez un modèle", "layers",
                                            "Son déroulé s’affiche ici : moments, activités et durées.");
    setWidget(page);
    // Must follow setWidget, because QScrollArea::setWidget turns the background fill on for the
    // widget it receives.
    page->setAutoFillBackground(false);
}

// Looks up the stored codes and returns their labels. An unknown system gives an empty list of
// levels, so the level is empty too and no system is put before it. A catalogue that failed to
// load also gives an empty text.
QString TemplatePreview::schoolLevel(const Scenario &scenario, bool withSystem)
{
    const Result<SchoolCatalog> &schools = SchoolCatalog::bundled();
    if (!schools)
        return {};
    const auto labelOf = [](const QList<SchoolCatalog::Option> &options, const QString &value) {
        const auto found = std::ranges::find(options, value, &SchoolCatalog::Option::value);
        return found == options.end() ? QString() : found->choice().label;
    };
    const QString system = scenario.meta()["schoolSystem"].toString();
    const QString level = labelOf(schools->levels.value(system), scenario.meta()["schoolLevel"].toString());
    return withSystem && !level.isEmpty() ? labelOf(schools->systems, system) + " · " + level : level;
}
