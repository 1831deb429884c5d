/*
 * Lists a catalog's competencies by domain, each row bound to whether the activity has that
 * competency selected. All rows are built once, in the constructor, and m_sections remembers them
 * by id. A search then only shows and hides them through showMatches(), which puts the empty state
 * in place of the list when nothing matches.
 */
#include "board/competencies/CompetencyList.h"

#include "board/competencies/CompetencyRow.h"
#include "ui/EmptyState.h"
#include "ui/Label.h"

#include <QBoxLayout>
#include <QScrollArea>
#include <QScrollBar>

namespace {

constexpr int radius = 12;
constexpr auto selectionKey = "tools";

// Presents membership in the activity's array as a boolean that can be read and written, so a row
// needs to know nothing of the array.
Binding<bool> isSelected(const Binding<Activity> &activity, const QString &id)
{
    const auto read = [id](const Activity &whole) {
        return whole.fields[selectionKey].toArray().contains(JSONValue(id));
    };
    const auto write = [id](Activity &whole, bool selected) {
        JSONArray selection = whole.fields[selectionKey].toArray();
        // Removing first keeps an id from appearing twice. Selecting "a" in ["a", "b"] gives ["b",
        // "a"], so the id moves to the end; deselecting it gives ["b"].
        selection.removeAll(JSONValue(id));
        if (selected)
            selection.append(id);
        whole.fields.set(selectionKey, selection);
    };
    return activity.part(read, write);
}

}

CompetencyList::CompetencyList(const CompetencyCatalog &catalog, const Binding<Activity> &activity, QWidget *parent)
    : StudioCard(radius, Elevation::Flat, parent)
    , m_scrollArea(new QScrollArea)
    , m_emptyState(new EmptyState("Aucune compétence trouvée", "investigate", {}))
{
    auto *content = new QWidget;
    auto *rows = new QVBoxLayout(content);
    rows->setContentsMargins(8, 0, 0, 4);
    rows->setSpacing(2);
    for (const CompetencyCatalog::DomainSection &domain : catalog.sections(catalog.competencies)) {
        Section section = makeHeader(domain);
        rows->addWidget(section.header);
        for (const CompetencyCatalog::Competency &competency : domain.competencies) {
            auto *row = new CompetencyRow(competency, catalog, isSelected(activity, competency.id));
            rows->addWidget(row);
            section.rows.insert(competency.id, row);
        }
        // Appended once its rows are in, because the list stores a copy and later insertions would
        // not reach it.
        m_sections.append(section);
    }
    rows->addStretch(1);

    m_scrollArea->setFrameShape(QFrame::NoFrame);
    // Tab then goes to the rows without stopping at the scroll area.
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always there, so that rows keep their width however few of them match.
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setWidget(content);
    // These come after setWidget(), which turns the content's background fill on. With both off,
    // the card's surface shows through.
    m_scrollArea->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->addWidget(m_scrollArea);
    column->addWidget(m_emptyState);
}

// As a set, so a repeated id counts once and the order is lost.
QSet<QString> CompetencyList::selectedIDs(const Activity &activity)
{
    QSet<QString> ids;
    for (const JSONValue &element : activity.fields[selectionKey].toArray())
        ids.insert(element.toString());
    return ids;
}

void CompetencyList::showMatches(const QList<CompetencyCatalog::Competency> &matches, Headers headers,
                                 const QString &advice)
{
    // Collected once, for a quick lookup per row instead of a search through all matches.
    QSet<QString> ids;
    for (const CompetencyCatalog::Competency &competency : matches)
        ids.insert(competency.id);

    // Showing a row would otherwise lay all the others out again.
    QLayout *rows = m_scrollArea->widget()->layout();
    rows->setEnabled(false);
    for (const Section &section : std::as_const(m_sections)) {
        bool hasMatch = false;
        // Every row is visited, even after a match, since each needs its visibility set. The
        // header shows if at least one of its rows does.
        for (const auto &[id, row] : section.rows.asKeyValueRange()) {
            row->setVisible(ids.contains(id));
            hasMatch |= ids.contains(id);
        }
        section.frameworkLabel->setVisible(headers == Headers::FrameworkAndDomain);
        section.header->setVisible(hasMatch);
    }
    // The layout did nothing while disabled, so it is invalidated to take in all the changes in a
    // single pass.
    rows->setEnabled(true);
    rows->invalidate();

    // Exactly one of the two is visible.
    m_scrollArea->setVisible(!matches.isEmpty());
    m_emptyState->setVisible(matches.isEmpty());
    m_emptyState->setDescription(advice);
}

void CompetencyList::scrollToTop()
{
    m_scrollArea->verticalScrollBar()->setValue(0);
}

CompetencyList::Section CompetencyList::makeHeader(const CompetencyCatalog::DomainSection &domain)
{
    // The header holds both labels, so hiding it hides them too; the framework's is kept apart
    // because it can be hidden alone. The rows start empty and are filled by the constructor.
    const Section section{new QWidget, new Label(domain.framework.labelFr, TextStyle::Caption, Ink::Secondary), {}};
    auto *column = new QVBoxLayout(section.header);
    column->setContentsMargins(12, 14, 12, 6);
    column->setSpacing(3);
    column->addWidget(section.frameworkLabel);
    column->addWidget(new Label(domain.group.labelFr, StudioStyle::font(TextStyle::Callout, QFont::DemiBold)));
    return section;
}
