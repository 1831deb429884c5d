/*
 * Builds the header once and then lets bindings keep it current. The title exists twice, as a
 * field and as a label, and the read-only binding decides which of the two shows. The figures and
 * the strip are refreshed together from the same scenario, so they cannot disagree.
 */
#include "app/editor/BoardHeader.h"

#include "app/editor/ScenarioFigures.h"
#include "core/FrenchNumber.h"
#include "model/ScenarioBindings.h"
#include "ui/Label.h"
#include "ui/StudioField.h"
#include "ui/TypeStrip.h"

namespace {

// The label starts without text; the observer in addFigures fills it.
Label *addFigure(QBoxLayout *row, const QString &icon)
{
    auto *label = new Label({}, TextStyle::Callout, Ink::Secondary);
    label->setIcon(icon);
    row->addWidget(label);
    return label;
}

}

BoardHeader::BoardHeader(const Binding<Scenario> &scenario, const Binding<bool> &readOnly, QWidget *parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(28, 22, 28, 14);
    m_column->setSpacing(10);
    // The name is a binding derived from the scenario's, so typing in the field edits the scenario
    // itself.
    addTitle(ScenarioBindings::name(scenario), readOnly);
    addFigures(scenario);
}

void BoardHeader::addTitle(const Binding<QString> &name, const Binding<bool> &readOnly)
{
    const QFont font = StudioStyle::font(TextStyle::LargeTitle, QFont::Bold);
    auto *field = new StudioField("Nouveau scénario", name, StudioField::Lines::Single, StudioField::Look::Plain);
    field->setFont(font);
    field->setAccessibleName("Titre du scénario");
    auto *label = new Label({}, font);
    // A title that cannot be edited can still be selected and copied.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_column->addWidget(field);
    m_column->addWidget(label);

    // The field has its placeholder for an empty title, but the label needs a text of its own.
    name.observe(label, [label](const QString &text) { label->setText(text.isEmpty() ? Scenario::untitled : text); });
    readOnly.observe(this, [field, label](bool isReadOnly) {
        field->setVisible(!isReadOnly);
        label->setVisible(isReadOnly);
    });
}

void BoardHeader::addFigures(const Binding<Scenario> &scenario)
{
    auto *row = new QHBoxLayout;
    m_column->addLayout(row);
    row->setSpacing(18);
    Label *duration = addFigure(row, "clock");
    Label *moments = addFigure(row, "moment");
    Label *activities = addFigure(row, "list");
    // Keeps the figures together on the left.
    row->addStretch();
    auto *strip = new TypeStrip(7);
    strip->setMaximumWidth(360);
    m_column->addWidget(strip);

    // A scenario of 3 moments and 8 activities in all reads "3 moments" and "8 activités". Without
    // any activity the strip is hidden.
    ScenarioFigures::observe(scenario, this, [=](const Scenario &shown) {
        const QList<Activity> all = shown.activities();
        duration->setText(FrenchNumber::minutes(shown.duration()));
        moments->setText(QString::number(shown.moments().size()) + " moments");
        activities->setText(QString::number(all.size()) + " activités");
        strip->setActivities(all);
        strip->setVisible(!all.isEmpty());
    });
}
