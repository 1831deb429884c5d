/*
 * Builds a sheet with a picker of dimensions above one group of switches per dimension. The picker
 * writes the chosen activity key to a local binding, which the groups observe to show or hide
 * themselves. The switches are bound to the lanes stored in the scenario, so looking at another
 * dimension changes nothing there.
 */
#include "insights/TimelineConfiguration.h"

#include "insights/TimelineLane.h"
#include "ui/ChoicePicker.h"
#include "ui/Divider.h"
#include "ui/Label.h"
#include "ui/StudioButton.h"
#include "ui/StudioCard.h"
#include "ui/Switch.h"

#include <QBoxLayout>

namespace {

constexpr int groupRadius = 12;

struct Dimension
{
    Choice name; ///< Its id is an activity key.
    QList<Choice> choices;
};

// Built on the first call and kept from then on, so the references handed out stay valid. The
// first entry is the dimension selected when the sheet opens.
const QList<Dimension> &dimensions()
{
    static const QList<Dimension> all{
        {{"locationMode", "Modalité"}, Pedagogy::locations()},       {{"groupMode", "Groupe"}, Pedagogy::groups()},
        {{"teachingMode", "Enseignement"}, Pedagogy::teaching()},    {{"syncMode", "Rythme"}, Pedagogy::rhythms()},
        {{"evaluationMode", "Évaluation"}, Pedagogy::evaluations()},
    };
    return all;
}

QWidget *dimensionPicker(const Binding<QString> &category)
{
    QList<Choice> names;
    for (const Dimension &dimension : dimensions())
        names.append(dimension.name);
    auto *picker = new ChoicePicker("Dimension", names, category);
    picker->setMinimumWidth(180);

    auto *card = new StudioCard(groupRadius);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(14, 10, 10, 10);
    row->addWidget(new Label(picker->title()), 1);
    row->addWidget(picker);
    return card;
}

// The dimension's id and the choice together identify a lane, so equal choice ids in two
// dimensions do not clash.
QWidget *switches(const Binding<Scenario> &scenario, const Dimension &dimension)
{
    auto *card = new StudioCard(groupRadius);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(8, 6, 8, 6);
    column->setSpacing(5);
    for (const Choice &choice : dimension.choices) {
        // Dividers go between switches, with none above the first.
        if (!column->isEmpty())
            column->addWidget(new Divider);
        column->addWidget(new Switch(choice.label, TimelineLanes::isShown(scenario, dimension.name.id, choice)));
    }
    return card;
}

}

TimelineConfiguration::TimelineConfiguration(const Binding<Scenario> &scenario, QWidget *opener)
    : Sheet("Configurer les lignes", opener)
{
    // Starts at "locationMode" and is separate from the scenario: which dimension is being looked
    // at is not saved with it.
    const auto category = Binding<QString>::holding(dimensions().first().name.id);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    column->addWidget(dimensionPicker(category));

    auto *heading = new Label("Lignes affichées", TextStyle::Headline);
    heading->setContentsMargins(14, 24, 0, 10);
    column->addWidget(heading);
    for (const Dimension &dimension : dimensions()) {
        QWidget *group = switches(scenario, dimension);
        column->addWidget(group);
        // The key is copied into the function, which can run after this loop has ended. Groups are
        // hidden rather than rebuilt, so their switches keep their bindings.
        category.observe(group,
                         [group, key = dimension.name.id](const QString &shown) { group->setVisible(shown == key); });
    }

    auto *done = new StudioButton({"Terminé"}, StudioButton::Look::Prominent);
    column->addStretch(1);
    column->addWidget(done, 0, Qt::AlignRight);
    done->setDefault(true);
    // There is nothing to collect from the switches here, since their bindings lead to the
    // scenario directly.
    connect(done, &StudioButton::clicked, this, &Sheet::accept);
    // With a fixed size, the sheet does not jump when a longer or shorter group appears; the
    // stretch takes up the difference.
    setFixedSize(460, 460);
}
