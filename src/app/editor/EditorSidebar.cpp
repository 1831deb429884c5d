/*
 * Lays out the sidebar as one column: the search bar, then either the search results or the studio
 * sections with their add button. The rows and the moment list write to EditorState, while adding
 * and deleting go through EditorFlows. Changes come back through observed bindings, so the sidebar
 * keeps no selection of its own and follows a pane change made elsewhere in the window.
 */
#include "app/editor/EditorSidebar.h"

#include "app/editor/MomentList.h"
#include "app/editor/SidebarRow.h"
#include "discovery/SiteSearchBar.h"
#include "discovery/SiteSearchResults.h"
#include "site/search/SiteSearchModel.h"
#include "ui/Icons.h"
#include "ui/Label.h"
#include "ui/Menus.h"
#include "ui/ScreenRoom.h"
#include "ui/StudioButton.h"
#include "ui/Surfaces.h"

using namespace StudioStyle;

namespace {

// One row of the sidebar: the pane it selects, its visible title and the name of its icon.
struct PaneEntry
{
    StudioPane pane;
    const char *label;
    const char *icon;
};

constexpr PaneEntry paneEntries[] = {
    {StudioPane::Board, "Conception", "board"},      {StudioPane::Settings, "Paramètres", "settings"},
    {StudioPane::Analysis, "Analyse", "analysis"},   {StudioPane::Chronology, "Chronologie", "chronology"},
    {StudioPane::Assistant, "Assistant IA", "wand"},
};

/// One of a group of which one is always selected, and through which the arrow keys move.
class PaneRow : public HoverButton
{
public:
    PaneRow(const PaneEntry &entry, const Binding<StudioPane> &selection)
        : m_icon(entry.icon)
    {
        setTitle(entry.label);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCheckable(true);
        // Qt applies auto-exclusion among buttons with the same parent, so the rows have to stay
        // together in one container.
        setAutoExclusive(true);
        // Qt refuses to uncheck the checked button of an exclusive group. When the pane changes
        // elsewhere, the old row therefore lets go only once the new row is checked, whichever of
        // them is notified first.
        selection.observe(this, [this, pane = entry.pane](StudioPane selected) { setChecked(selected == pane); });
        // Going from Board to Analysis toggles two rows, one off and one on. Only the one turned
        // on writes, otherwise the row being left would write its own pane back.
        connect(this, &PaneRow::toggled, this, [selection, pane = entry.pane](bool checked) {
            if (checked)
                selection.set(pane);
        });
    }

    [[nodiscard]] QSize sizeHint() const override { return {120, SidebarRow::height}; }

protected:
    void paintFace(QPainter &painter) override
    {
        const QColor accentInk = ink(palette(), Ink::Accent);
        // A selected row has a fixed accent tint. The others have a neutral one in proportion to
        // hover(): none at 0, a strength of 0.05 at 1.
        Surfaces::fill(painter, rect(), cornerRadius(),
                       isChecked() ? faded(accentInk, 0.13) : primary(palette(), 0.05 * hover()));
        Icons::paint(painter, SidebarRow::symbolRect(rect()), m_icon, 13,
                     isChecked() ? accentInk : ink(palette(), Ink::Secondary));
        painter.setFont(StudioStyle::font(TextStyle::Body, isChecked() ? QFont::DemiBold : QFont::Normal));
        painter.setPen(isChecked() ? accentInk : primary(palette()));
        painter.drawText(SidebarRow::textRect(rect()), Qt::AlignVCenter, title());
    }

    [[nodiscard]] double cornerRadius() const override { return SidebarRow::radius; }

private:
    QString m_icon;
};

QWidget *makeHeading(const QString &text)
{
    auto *heading = new Label(text, font(TextStyle::Caption, QFont::DemiBold), Ink::Secondary);
    heading->setContentsMargins(SidebarRow::padding, 16, 0, 4);
    return heading;
}

}

EditorSidebar::EditorSidebar(const EditorParts &editor)
    : m_editor(editor)
{
    auto *results = new SiteSearchResults(editor.siteSearch, editor.app.browser);
    // On a short screen the sections scroll, between the search and the button that stay in place.
    QWidget *sections = ScreenRoom::scrollingWhenCramped(makeStudioSections());
    QWidget *add = makeAddButton();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 11, 12, 12);
    column->setSpacing(0);
    column->addWidget(makeSearchBar());
    column->addWidget(results, 1);
    column->addWidget(sections, 1);
    column->addSpacing(10);
    column->addWidget(add);
    // Results and sections both have stretch 1 and take turns in the same space: any text in the
    // query shows the results, an empty query brings back the sections and the add button.
    editor.siteSearch.query().observe(this, [results, sections, add](const QString &text) {
        results->setVisible(!text.isEmpty());
        sections->setVisible(text.isEmpty());
        add->setVisible(text.isEmpty());
    });
}

void EditorSidebar::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), mixed(canvas(palette()), surface(palette()), 0.55));
}

QWidget *EditorSidebar::makeSearchBar()
{
    auto *bar = new SiteSearchBar(m_editor.siteSearch);
    // The request comes from the flows, so whatever asks for a site search needs no pointer to
    // this bar.
    connect(&m_editor.flows, &EditorFlows::siteSearchRequested, bar, &SiteSearchBar::takeFocus);
    return bar;
}

QWidget *EditorSidebar::makeStudioSections()
{
    auto *sections = new QWidget;
    auto *column = new QVBoxLayout(sections);
    column->setContentsMargins({});
    column->setSpacing(1);
    column->addWidget(makeHeading("Scénario"));
    for (const PaneEntry &entry : paneEntries) {
        auto *row = new PaneRow(entry, m_editor.state.pane());
        // Matches EditorState, which turns a request for the assistant pane into the board while
        // the document is read-only. The row is the observer, so the subscription is tied to it
        // and not to the sidebar.
        if (entry.pane == StudioPane::Assistant)
            m_editor.context.readOnly.observe(row, std::bind_front(&QWidget::setDisabled, row));
        column->addWidget(row);
    }
    column->addWidget(makeHeading("Moments"));

    auto *none = new Label("Aucun moment", TextStyle::Callout, Ink::Secondary);
    none->setContentsMargins(SidebarRow::padding, 6, 0, 0);
    column->addWidget(none);
    m_editor.state.scenario().observe(
        none, [none](const Scenario &scenario) { none->setVisible(scenario.moments().isEmpty()); });

    // The list alone stretches, so it absorbs the height left under the headings and rows.
    column->addWidget(makeMomentList(), 1);
    return sections;
}

QWidget *EditorSidebar::makeMomentList()
{
    auto *list = new MomentList(m_editor.state.scenario());
    connect(list, &MomentList::chosen, &m_editor.state, &EditorState::reveal);
    // The menu is built anew at each request. popup returns before anything is chosen, so each
    // action keeps its own copy of the id. Whether deletion is enabled is read once, as the menu
    // opens.
    connect(list, &MomentList::menuRequested, this, [this](const QString &id, QPoint position) {
        QMenu *menu = Menus::create(this);
        menu->addAction("Afficher", this, [this, id] { m_editor.state.reveal(id); });
        menu->addSeparator();
        menu->addAction(Icons::icon("trash"), "Supprimer le moment…", this,
                        [this, id] { m_editor.flows.confirmMomentDeletion(id); })
            ->setDisabled(m_editor.context.readOnly.get());
        menu->popup(position);
    });
    return list;
}

QWidget *EditorSidebar::makeAddButton()
{
    auto *button =
        new StudioButton({"Ajouter un moment", "plus"}, StudioButton::Look::Bordered, StudioButton::Size::Large);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(button, &StudioButton::clicked, &m_editor.flows, &EditorFlows::addMoment);
    // Observed rather than read once, so the button follows a document that becomes read-only
    // while the window is open.
    m_editor.context.readOnly.observe(button, std::bind_front(&QWidget::setDisabled, button));
    return button;
}
