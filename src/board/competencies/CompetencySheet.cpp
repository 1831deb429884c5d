/*
 * Builds a dialog around two bindings: the activity being edited and a filter that belongs to the
 * sheet. The pickers, the search field and the selection check box each write one part of the
 * filter. A change to either binding runs the catalogue match again and passes the result to the
 * list and its counter, while the footer counts from the activity alone. If the catalogue could
 * not be loaded, an error takes the place of the filters and the list.
 */
#include "board/competencies/CompetencySheet.h"

#include "board/competencies/CompetencyList.h"
#include "ui/ChoicePicker.h"
#include "ui/Label.h"
#include "ui/SearchField.h"
#include "ui/StudioButton.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>

namespace {

/// The entry that means "all", then one per framework or domain.
template <typename Item>
QList<Choice> choicesOf(const QString &all, const QList<Item> &items)
{
    // The first entry has an empty id, which the filter reads as no restriction.
    QList<Choice> choices{{{}, all}};
    for (const Item &item : items)
        choices.append({item.id, item.labelFr});
    return choices;
}

}

CompetencySheet::CompetencySheet(const Binding<Activity> &activity, QWidget *opener,
                                 const Result<CompetencyCatalog> &catalog)
    : Sheet("Choisir les compétences", opener)
    , m_activity(activity)
    , m_filter(Binding<Filter>::holding({}))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(14);
    column->addWidget(new Label(windowTitle(), StudioStyle::font(TextStyle::Title2, QFont::Bold)));
    if (catalog) {
        column->addLayout(filters(catalog.value()));
        QWidget *search = searchBox();
        column->addWidget(search);
        column->addLayout(results(catalog.value()), 1);
        // Focus is tracked per window, so this has to come after the field has joined the sheet.
        search->setFocus();
    } else {
        auto *error = new Label(catalog.error(), TextStyle::Body, Ink::Danger);
        error->setWordWrap(true);
        column->addWidget(error);
        column->addStretch();
    }
    column->addLayout(footer());
    setSizes({720, 580}, {800, 680});
    closeWhenGone(activity);
}

QLayout *CompetencySheet::filters(const CompetencyCatalog &catalog)
{
    const auto framework = m_filter.part(&Filter::framework, [](Filter &filter, const QString &id) {
        // A domain belongs to one framework, so it is dropped when the framework changes. The
        // exchange returns the previous id, so choosing the same framework again leaves the domain
        // alone.
        if (std::exchange(filter.framework, id) != id)
            filter.domain.clear();
    });
    const auto domain = m_filter.part(&Filter::domain, [](Filter &filter, const QString &id) { filter.domain = id; });
    auto *frameworks =
        new ChoicePicker("Référentiel", choicesOf("Tous les référentiels", catalog.frameworks), framework);
    auto *domains = new ChoicePicker("Domaine", {}, domain);
    // The catalogue is captured by value because the observer outlives this call, and `chosen`
    // points into that copy. When no framework has the id, only the "all" entry is left and the
    // picker is disabled.
    framework.observe(domains, [domains, catalog](const QString &id) {
        const CompetencyCatalog::Framework *chosen = catalog.framework(id);
        domains->setChoices(
            choicesOf("Tous les domaines", chosen ? chosen->groups : QList<CompetencyCatalog::Group>()));
        domains->setEnabled(chosen != nullptr);
    });

    auto *grid = new QGridLayout;
    grid->setSpacing(10);
    grid->setColumnStretch(1, 1);
    for (int row = 0; ChoicePicker * picker : {frameworks, domains}) {
        grid->addWidget(new Label(picker->title(), TextStyle::Body, Ink::Secondary), row, 0);
        grid->addWidget(picker, row++, 1);
    }
    return grid;
}

QWidget *CompetencySheet::searchBox()
{
    const auto search =
        m_filter.part(&Filter::search, [](Filter &filter, const QString &text) { filter.search = text; });
    auto *field = new SearchField("Rechercher par mot-clé, domaine ou code", search);
    field->setAccessibleName("Rechercher une compétence par mot-clé, domaine ou code");
    return field;
}

QLayout *CompetencySheet::results(const CompetencyCatalog &catalog)
{
    auto *counter = new Label({}, TextStyle::Callout, Ink::Secondary);
    auto *list = new CompetencyList(catalog, m_activity);
    // Shared by both observers below, and reads the two bindings afresh on each run, so it does
    // not matter which of them changed.
    const auto showMatches = [this, catalog, counter, list] {
        using enum CompetencyList::Headers;
        const Filter filter = m_filter.get();
        // No value means that the selection does not restrict the matches. An empty set could not
        // say that, since it also describes an activity without competencies.
        const auto selection =
            filter.selectionOnly ? std::optional(CompetencyList::selectedIDs(m_activity.get())) : std::nullopt;
        const auto matches = catalog.matching(filter.framework, filter.domain, filter.search, selection);
        counter->setText(QString::number(matches.size()) + " résultat(s)");
        // Once a framework is chosen, its name would be the same above each domain, so the headers
        // leave it out.
        list->showMatches(matches, filter.framework.isEmpty() ? FrameworkAndDomain : DomainOnly,
                          filter.selectionOnly ? "Modifiez les filtres ou désactivez « Afficher la sélection »."
                                               : "Essayez un autre mot-clé ou élargissez les filtres.");
    };
    // A tick keeps the scroll position, so the row stays under the pointer. Only a change of
    // filter goes back to the top, after the new rows are in place.
    m_activity.observe(list, [showMatches](const Activity &) { showMatches(); });
    m_filter.observe(list, [showMatches, list](const Filter &) {
        showMatches();
        list->scrollToTop();
    });

    auto *column = new QVBoxLayout;
    column->setSpacing(10);
    column->addLayout(counterRow(counter));
    column->addWidget(list, 1);
    return column;
}

QLayout *CompetencySheet::counterRow(QWidget *counter)
{
    auto *selectionOnly = new QCheckBox("Afficher la sélection");
    selectionOnly->setFont(counter->font());
    auto *reset = new StudioButton({"Réinitialiser"}, StudioButton::Look::Bordered, StudioButton::Size::Small);
    reset->setFocusPolicy(Qt::TabFocus); // It hides once clicked, and would pass the focus on to a row.
    // Listens to clicked, not toggled: the setChecked() in the observer below emits toggled, and
    // would write the filter back while it is being announced.
    connect(selectionOnly, &QCheckBox::clicked, this,
            [this](bool on) { m_filter.update([on](Filter &filter) { filter.selectionOnly = on; }); });
    connect(reset, &StudioButton::clicked, this, [this] { m_filter.set({}); });

    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    // Reserves the height of the button, so the row does not jump when the button hides.
    row->addStrut(reset->sizeHint().height());
    row->addWidget(counter, 1);
    row->addWidget(selectionOnly);
    row->addWidget(reset);
    m_filter.observe(this, [selectionOnly, reset](const Filter &filter) {
        selectionOnly->setChecked(filter.selectionOnly);
        // The comparison covers the four fields, so a search text alone is enough to show the
        // button.
        reset->setHidden(filter == Filter());
    });
    return row;
}

QLayout *CompetencySheet::footer()
{
    auto *count = new Label({}, TextStyle::Callout, Ink::Secondary);
    // Counts a set of ids, so an id stored twice counts once, and ids that the catalogue lacks
    // count too.
    m_activity.observe(count, [count](const Activity &activity) {
        count->setText(QString::number(CompetencyList::selectedIDs(activity).size())
                       + " compétence(s) sélectionnée(s)");
    });
    auto *done = new StudioButton({"Terminé"}, StudioButton::Look::Prominent, StudioButton::Size::Regular, this);
    done->setDefault(true);
    connect(done, &StudioButton::clicked, this, &Sheet::accept);

    auto *row = new QHBoxLayout;
    row->addWidget(count, 1);
    row->addWidget(done);
    return row;
}
