/*
 * Builds the sheet in which a template is filtered, previewed and used. Two bindings carry the
 * state: m_filter, written by the filter controls, leads to showMatches, which hides cards and may
 * clear the selection; m_selected, written by clicks and keys, drives the preview, the checked
 * card and the use button. The list is built before the footer, because showMatches needs the
 * cards and the empty state. When the catalogue failed to load, the error takes the place of the
 * filters and the gallery.
 */
#include "discovery/TemplateLibrary.h"

#include "core/FrenchNumber.h"
#include "discovery/TemplateCard.h"
#include "discovery/TemplatePreview.h"
#include "ui/ChoiceChips.h"
#include "ui/ChoicePicker.h"
#include "ui/EmptyState.h"
#include "ui/Label.h"
#include "ui/SearchField.h"
#include "ui/StudioButton.h"
#include "ui/StudioCard.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>

using Filter = TemplateCatalog::Filter;

namespace {

constexpr int margin = 24;
constexpr int listWidth = 300;
constexpr int cardRadius = 14;

// The added choice has an empty id, which TemplateCatalog::matching reads as no restriction.
QList<Choice> withAll(const QString &all, const QList<Choice> &choices)
{
    return QList<Choice>{{{}, all}} + choices;
}

QString countOf(qsizetype count)
{
    return count == 0 ? "Aucun modèle" : QString::number(count) + (count > 1 ? " modèles" : " modèle");
}

QScrollArea *scrolling(QWidget *content)
{
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    area->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    return area;
}

}

// The sheet keeps a Result of its own, so the pointers that find gives into it stay good while the
// sheet exists.
TemplateLibrary::TemplateLibrary(Use use, QWidget *opener, const Result<TemplateCatalog> &catalog)
    : Sheet("Modèles de scénarios", opener)
    , m_use(std::move(use))
    , m_catalog(catalog)
    , m_filter(Binding<Filter>::holding({}))
    , m_selected(Binding<QString>::holding({}))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(14);
    column->addLayout(header());
    if (m_catalog) {
        column->addLayout(filters());
        column->addLayout(gallery(), 1);
    } else {
        auto *error = new Label(m_catalog.error(), TextStyle::Body, Ink::Danger);
        error->setIcon("warning");
        error->setWordWrap(true);
        column->addWidget(error);
        column->addStretch();
    }
    column->addLayout(footer());
    setSizes({780, 520}, {1000, 680});
}

QLayout *TemplateLibrary::header()
{
    auto *title = new Label(windowTitle(), StudioStyle::font(TextStyle::Title2, QFont::Bold));
    title->markAsHeading();
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(title);
    column->addWidget(new Label("Partez d’une séance déjà construite, puis adaptez-la à votre classe.", TextStyle::Body,
                                Ink::Secondary));
    return column;
}

QLayout *TemplateLibrary::filters()
{
    const TemplateCatalog &catalog = m_catalog.value();
    const auto search =
        m_filter.part(&Filter::search, [](Filter &filter, const QString &text) { filter.search = text; });
    const auto stage = m_filter.part(&Filter::stage, [](Filter &filter, const QString &id) { filter.stage = id; });
    const auto shape = m_filter.part(&Filter::shape, [](Filter &filter, const QString &id) { filter.shape = id; });
    auto *field = new SearchField("Rechercher un modèle : discipline, thème, démarche…", search);
    field->setAccessibleName("Rechercher un modèle");
    auto *stages = new ChoicePicker("Niveau", withAll("Tous les niveaux", catalog.stages), stage);
    stages->setFixedWidth(220);

    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(field, 1);
    row->addWidget(stages);
    auto *column = new QVBoxLayout;
    column->setSpacing(10);
    column->addLayout(row);
    column->addWidget(new ChoiceChips("Démarche", withAll("Toutes les démarches", catalog.shapes), shape));
    field->installEventFilter(this);
    field->setFocus();
    m_search = field;
    return column;
}

QLayout *TemplateLibrary::gallery()
{
    constexpr int inset = 2;
    // The preview lies 2 inside the card, so its corners are rounded at 14 - 2 = 12 to run
    // parallel with the card's.
    auto *preview = new TemplatePreview(cardRadius - inset);
    auto *card = new StudioCard(cardRadius);
    auto *frame = new QVBoxLayout(card);
    frame->setContentsMargins(inset, inset, inset, inset);
    frame->addWidget(preview);
    // m_cards is read when the observer runs, not when it is registered, since list() fills it
    // only further down. The preview is handed null when find has no template with the id.
    m_selected.observe(preview, [this, preview](const QString &id) {
        preview->show(m_catalog->find(id), m_catalog.value());
        for (const auto &[cardID, card] : m_cards)
            card->setChecked(cardID == id);
    });

    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    row->addWidget(list());
    row->addWidget(card, 1);
    return row;
}

/// Filtering only hides cards, so that the focus stays where it is.
QWidget *TemplateLibrary::list()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    // Room for the focus ring and the selection's outline.
    column->setContentsMargins(3, 3, 8, 3);
    column->setSpacing(10);
    // Cards are made once, in catalogue order, which step relies on to move up and down.
    for (const TemplateCatalog::Template &entry : m_catalog->templates) {
        const QString facts = Pedagogy::label(entry.shape, m_catalog->shapes) + " · "
                              + TemplatePreview::schoolLevel(entry.scenario, false) + " · "
                              + FrenchNumber::minutes(entry.scenario.duration());
        auto *card = new TemplateCard(entry.scenario.name(), facts, entry.scenario.activities());
        connect(card, &TemplateCard::clicked, this, [this, id = entry.id] { m_selected.set(id); });
        connect(card, &TemplateCard::useRequested, this, [this, id = entry.id] {
            // useSelected reads m_selected, and the card with the focus need not be the selected
            // one, so the selection comes first.
            m_selected.set(id);
            useSelected();
        });
        connect(card, &TemplateCard::stepRequested, this, &TemplateLibrary::step);
        m_cards.append({entry.id, card});
        column->addWidget(card);
    }
    m_noMatch = new EmptyState("Aucun modèle", "investigate", "Essayez un autre mot-clé ou élargissez les filtres.");
    auto *reset = new StudioButton({"Réinitialiser les filtres"});
    connect(reset, &StudioButton::clicked, this, [this] { m_filter.set({}); });
    m_noMatch->addButton(reset);
    column->addWidget(m_noMatch);
    column->addStretch(1);
    // Registered after the cards and m_noMatch are made, as showMatches uses both.
    m_filter.observe(content, [this](const Filter &filter) { showMatches(filter); });

    m_list = scrolling(content);
    m_list->setFixedWidth(listWidth);
    return m_list;
}

QLayout *TemplateLibrary::footer()
{
    m_count = new Label({}, TextStyle::Callout, Ink::Secondary);
    auto *cancel = new StudioButton({"Annuler"});
    auto *use =
        new StudioButton({"Utiliser ce modèle"}, StudioButton::Look::Prominent, StudioButton::Size::Regular, this);
    use->setDefault(true);
    connect(cancel, &StudioButton::clicked, this, &Sheet::reject);
    connect(use, &StudioButton::clicked, this, &TemplateLibrary::useSelected);
    m_selected.observe(use, [use](const QString &id) { use->setEnabled(!id.isEmpty()); });
    // The count label did not exist while the list was being built, so the matches are shown again
    // to fill it. A failed catalogue has neither cards nor an empty state to update.
    if (m_catalog)
        showMatches(m_filter.get());

    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(m_count, 1);
    row->addWidget(cancel);
    row->addWidget(use);
    return row;
}

// Makes the cards, the empty state, the count and the selection agree with the filter. Clearing
// the selection reaches its observers, which uncheck the cards, hand the preview null and disable
// the use button. With one match among twelve templates, eleven cards are hidden and the count
// reads "1 modèle".
void TemplateLibrary::showMatches(const Filter &filter)
{
    QSet<QString> ids;
    for (const TemplateCatalog::Template &entry : m_catalog->matching(filter))
        ids.insert(entry.id);
    for (const auto &[id, card] : m_cards)
        card->setVisible(ids.contains(id));
    m_noMatch->setVisible(ids.isEmpty());
    if (m_count)
        m_count->setText(countOf(ids.size()));
    // A template that the filters hide cannot be the one used.
    if (!ids.contains(m_selected.get()))
        m_selected.set({});
}

bool TemplateLibrary::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_search && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down) {
        step(1);
        // Keeps the Down key from the field. As no card has the focus at that point, the step
        // above lands on the first visible one.
        return true;
    }
    return Sheet::eventFilter(watched, event);
}

void TemplateLibrary::step(int step)
{
    QList<std::pair<QString, TemplateCard *>> visible;
    // isHidden tells what setVisible last asked of each card, while isVisible would also be false
    // for all of them as long as the sheet itself is not shown.
    std::ranges::copy_if(m_cards, std::back_inserter(visible),
                         [](const auto &entry) { return !entry.second->isHidden(); });
    const auto focused = std::ranges::find_if(visible, [](const auto &entry) { return entry.second->hasFocus(); });
    // Without a focused card the target is the first one, whatever the step. From position 1 of 5
    // a step of 1 gives 2; from position 0 a step of -1 gives -1, so nothing moves and the list
    // does not wrap. With no visible card, 0 is already out of range.
    const qsizetype position = focused == visible.end() ? 0 : focused - visible.begin() + step;
    if (position < 0 || position >= visible.size())
        return;
    const auto &[id, card] = visible[position];
    m_selected.set(id);
    card->setFocus(Qt::TabFocusReason);
    m_list->ensureWidgetVisible(card);
}

void TemplateLibrary::useSelected()
{
    const TemplateCatalog::Template *chosen = m_catalog ? m_catalog->find(m_selected.get()) : nullptr;
    if (!chosen)
        return;
    // Both are copied before accept, and no member is touched after it: should closing destroy the
    // sheet, m_use and the catalogue that chosen points into would go with it.
    const Use use = m_use;
    const Scenario scenario = chosen->scenario;
    accept();
    use(scenario);
}
