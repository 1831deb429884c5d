/*
 * Builds a page from a scenario: a heading with totals, a block for each moment with its
 * activities, and a JSON source that can be unfolded. Nothing is updated in place: setScenario
 * builds a whole new content widget and gives it to the scroll area instead of the former one.
 */
#include "assistant/views/ScenarioSummary.h"

#include "assistant/views/ActivitySummary.h"
#include "core/FrenchNumber.h"
#include "core/JSON.h"
#include "ui/Disclosure.h"
#include "ui/Divider.h"
#include "ui/Label.h"

#include <QPlainTextEdit>

namespace {

constexpr int margin = 16;
constexpr int sourceHeight = 360;

Label *makeParagraph(const QString &text, const QFont &font, Ink ink = Ink::Primary)
{
    auto *label = new Label(text, font, ink);
    label->setWordWrap(true);
    return label;
}

void addHeading(QVBoxLayout *column, const QString &title, const Scenario &scenario)
{
    QFont capitals = StudioStyle::font(TextStyle::Caption, QFont::Bold);
    capitals.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    auto *totals = new Label(FrenchNumber::format(scenario.duration()) + " min · "
                                 + QString::number(scenario.activityCount()) + " activités",
                             TextStyle::Body, Ink::Secondary);
    totals->setIcon("clock");
    column->addWidget(new Label(title.toUpper(), capitals, Ink::Secondary));
    column->addWidget(makeParagraph(scenario.name(), StudioStyle::font(TextStyle::Title2, QFont::Bold)));
    column->addWidget(totals);
    if (const QString description = scenario.meta()["description"].toString(); !description.isEmpty())
        column->addWidget(makeParagraph(description, StudioStyle::font(TextStyle::Body)));
}

void addMoment(QVBoxLayout *column, const Moment &moment)
{
    auto *block = new QVBoxLayout;
    column->addLayout(block);
    block->setSpacing(12);
    block->addWidget(new Divider);
    block->addWidget(makeParagraph(moment["title"], StudioStyle::font(TextStyle::Headline)));
    if (!moment["objectives"].isEmpty())
        block->addWidget(makeParagraph(moment["objectives"], StudioStyle::font(TextStyle::Body), Ink::Secondary));
    for (const Activity &activity : moment.activities())
        block->addWidget(new ActivitySummary(activity));
}

void addSource(QVBoxLayout *column, const Scenario &scenario, QScrollArea *area)
{
    constexpr auto title = "Document complet (JSON)";
    // The flag belongs to this one section, so a page rebuilt by setScenario starts with its
    // source folded again.
    const auto isOpen = Binding<bool>::holding(false);
    auto *source = new QPlainTextEdit;
    source->setReadOnly(true);
    source->setAccessibleName(title);
    source->setFrameShape(QFrame::NoFrame);
    source->setFont(StudioStyle::monospacedFont(11));
    source->setFixedHeight(sourceHeight);
    column->addWidget(new Disclosure(title, isOpen));
    column->addWidget(source);
    // The JSON is written out at the first opening only; later ones find the document filled. The
    // scenario is captured by value, as the reference passed in may be gone by then.
    isOpen.observe(source, [source, scenario, area](bool open) {
        if (open && source->document()->isEmpty())
            source->setPlainText(JSON::pretty(scenario.fields));
        source->setVisible(open);
        if (open)
            QTimer::singleShot(0, source, [source, area] { area->ensureVisible(0, source->geometry().bottom()); });
    });
}

}

ScenarioSummary::ScenarioSummary(const QString &title, int ringRadius, QWidget *parent)
    : ReadingArea(ringRadius, parent)
{
    setAccessibleName(title);
    setMinimumWidth(350);
}

void ScenarioSummary::setScenario(const Scenario &scenario)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(18);
    // The title passed to the constructor is kept only as the accessible name, and read back from
    // there for each new page.
    addHeading(column, accessibleName(), scenario);
    for (const Moment &moment : scenario.moments())
        addMoment(column, moment);
    addSource(column, scenario, this);
    column->addStretch(1);
    // The scroll area takes ownership of the new content and deletes the former one, so no pointer
    // into the old page may be kept.
    setWidget(content);
    // This has to follow setWidget, which turns background filling on.
    content->setAutoFillBackground(false);
}
