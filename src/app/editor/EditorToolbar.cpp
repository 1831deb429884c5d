/*
 * Fills a single row with the home button, the titles, the board's switches, two foldable groups
 * and the button that opens the menu of folded items. While the row is being built, m_buttons
 * points at the layout that receives the next button: the row itself or the current group. Later,
 * each resize or layout request leads to fold, which compares minimum widths with the actual
 * width. The items follow the state through bindings, and their clicks go to the state, the flows
 * or the application.
 */
#include "app/editor/EditorToolbar.h"

#include "app/editor/ScenarioFigures.h"
#include "core/FrenchNumber.h"
#include "model/ScenarioBindings.h"
#include "site/account/DocumentSyncLabel.h"
#include "site/account/SiteAccountModel.h"
#include "site/sync/views/CollaborationToolbarButton.h"
#include "ui/Divider.h"
#include "ui/IconButton.h"
#include "ui/Label.h"
#include "ui/Menus.h"
#include "ui/Platform.h"
#include "ui/SegmentedControl.h"
#include "ui/StudioButton.h"

namespace {

constexpr int barHeight = 54;
constexpr int buttonSide = 32;
constexpr double iconSize = 14;

IconButton *makeButton(const QString &title, const QString &icon, const QString &help)
{
    auto *button = new IconButton(title, icon, iconSize);
    button->setFixedSize(buttonSide, buttonSide);
    button->setToolTip(Platform::wording(help));
    return button;
}

// Listens to clicked rather than toggled: setChecked does not emit clicked, so a value arriving
// from the binding is not written back. A click made by code, as from the folded menu, does count.
void bindToggle(QAbstractButton *button, const Binding<bool> &isOn)
{
    button->setCheckable(true);
    isOn.observe(button, std::bind_front(&QAbstractButton::setChecked, button));
    QObject::connect(button, &QAbstractButton::clicked, button, [isOn](bool checked) { isOn.set(checked); });
}

void addDivider(QBoxLayout *row)
{
    auto *divider = new Divider(Qt::Vertical);
    divider->setFixedHeight(18);
    row->addSpacing(5);
    row->addWidget(divider);
    row->addSpacing(5);
}

// The keys "list", "columns" and "grid" are the very strings recorded in the scenario, and
// "columns" is also the default in EditorState. Renaming one would orphan the layouts already
// stored.
QWidget *makeLayoutPicker(const Binding<QString> &layout)
{
    auto *picker =
        new SegmentedControl("Disposition",
                             {{"list", {"Liste", "list"}, Platform::wording("Moments en liste (⌘1)")},
                              {"columns", {"Colonnes", "columns"}, Platform::wording("Moments en colonnes (⌘2)")},
                              {"grid", {"Grille", "grid"}, Platform::wording("Scénario en tableau (⌘3)")}},
                             layout, SegmentedControl::Look::IconsOnly);
    picker->setToolTip(Platform::wording("Disposition des moments : liste (⌘1), colonnes (⌘2), grille (⌘3)"));
    return picker;
}

}

EditorToolbar::EditorToolbar(const EditorParts &editor)
    : m_editor(editor)
    , m_row(new QHBoxLayout(this))
    , m_buttons(m_row)
    , m_more(makeButton("Plus d’actions", "other", "Plus d’actions"))
{
    setFixedHeight(barHeight);
    // The bottom margin of 1 keeps the items off the line that paintEvent draws along the lower
    // edge.
    m_row->setContentsMargins(12, 0, 12, 1);
    m_row->setSpacing(3);
    // m_buttons is still the row itself here, so this button belongs to no group and never folds.
    addButton("Accueil", "home", "Revenir à l’accueil : créer, importer, ouvrir ou créer avec l’IA (⇧⌘0)",
              [this] { m_editor.app.openWindow(AppWindow::Welcome); });
    addTitles();
    addBoardItems();
    m_buttons = beginGroup();
    addImportItems();
    m_buttons = beginGroup();
    addDivider(m_buttons);
    addAssistantItem();
    addSharingItems();
    // Ends the last group, so that a button added later would not land inside it.
    m_buttons = m_row;
    m_row->addWidget(m_more);
    m_more->hide();
    connect(m_more, &IconButton::clicked, this, &EditorToolbar::showFolded);
}

QSize EditorToolbar::minimumSizeHint() const
{
    // The row's minimum counts only what is shown, so shown groups are taken off and the menu
    // button is added if it is hidden. With a minimum of 700, groups of 80 and 200 and no menu
    // button, this gives 700 - 80 - 200 + 35 = 455. With both groups already folded the row itself
    // gives 455, so the hint does not depend on the current folding.
    int width = m_row->minimumSize().width();
    for (const QWidget *group : m_groups)
        width -= group->isHidden() ? 0 : widthOf(group);
    if (m_more->isHidden())
        width += buttonSide + m_row->spacing();
    return {width, barHeight};
}

bool EditorToolbar::event(QEvent *event)
{
    // A button that comes or goes changes what fits.
    if (event->type() == QEvent::LayoutRequest)
        fold();
    return QWidget::event(event);
}

void EditorToolbar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fold();
}

void EditorToolbar::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(0, height() - 1, width(), 1, StudioStyle::line(palette()));
}

void EditorToolbar::addTitles()
{
    auto *title = new Label({}, TextStyle::Headline);
    auto *subtitle = new Label({}, TextStyle::Caption, Ink::Secondary);
    auto *titles = new QVBoxLayout;
    titles->setContentsMargins(7, 0, 12, 0);
    titles->setSpacing(1);
    titles->addStretch();
    titles->addWidget(title);
    titles->addWidget(subtitle);
    titles->addStretch();
    // The titles have the row's only stretch, so they take the spare width and push the buttons to
    // the end.
    m_row->addLayout(titles, 1);

    const OpenDocument &document = m_editor.state.document();
    // The name is refreshed on a change of path as well as of the scenario, and carries a suffix
    // while the document does not save automatically.
    const auto showName = [title, &document] {
        title->setText(document.displayName() + (document.savesAutomatically() ? "" : " — non enregistré"));
    };
    showName();
    connect(&document, &OpenDocument::pathChanged, title, showName);
    m_editor.state.scenario().observe(title, [showName](const Scenario &) { showName(); });
    ScenarioFigures::observe(m_editor.state.scenario(), subtitle, [subtitle](const Scenario &scenario) {
        subtitle->setText(FrenchNumber::format(scenario.duration()) + " min · "
                          + QString::number(scenario.activityCount()) + " activités");
    });
}

void EditorToolbar::addBoardItems()
{
    IconButton *intentions = makeButton("Intentions", "eye", "Afficher les intentions pédagogiques");
    bindToggle(intentions, ScenarioBindings::intentionsVisible(m_editor.state.scenario()));

    // One container holds the picker, the toggle and their divider, so that they come and go
    // together with the board. Hiding it changes the row's minimum, which makes the toolbar fold
    // again.
    auto *items = new QWidget;
    auto *row = new QHBoxLayout(items);
    row->setContentsMargins({});
    row->setSpacing(m_row->spacing());
    row->addWidget(makeLayoutPicker(m_editor.state.boardLayout()));
    row->addSpacing(5);
    row->addWidget(intentions);
    addDivider(row);
    m_row->addWidget(items);
    m_editor.state.pane().observe(items, [items](StudioPane pane) { items->setVisible(pane == StudioPane::Board); });
}

void EditorToolbar::addImportItems()
{
    disableWhileReadOnly(
        addButton("Modèles", "layers", "Importer un modèle (⇧⌘M)", [this] { m_editor.flows.showModels(); }));
    disableWhileReadOnly(addButton("Importer", "import",
                                   "Importer un scénario JSON, Markdown, CSV, Excel, HTML, Word ou LDJ",
                                   [this] { m_editor.flows.showImport(); }));
}

void EditorToolbar::addAssistantItem()
{
    auto *toggle = new StudioButton({"Assistant IA", "wand"}, StudioButton::Look::Borderless);
    toggle->setToolTip(Platform::wording("Afficher l’assistant IA (⌥⌘I)"));
    bindToggle(toggle, m_editor.state.showAssistant());
    disableWhileReadOnly(toggle);
    auto *back = new StudioButton({"Voir le scénario", "board"}, StudioButton::Look::Borderless);
    connect(back, &StudioButton::clicked, this, [this] { m_editor.state.pane().set(StudioPane::Board); });

    m_buttons->addWidget(toggle);
    m_buttons->addWidget(back);
    // One of the two is shown at a time. In the assistant pane the toggle would have no effect,
    // since EditorState refuses the side panel there, so the way back to the board takes its
    // place.
    m_editor.state.pane().observe(this, [toggle, back](StudioPane pane) {
        toggle->setVisible(pane != StudioPane::Assistant);
        back->setVisible(pane == StudioPane::Assistant);
    });
}

void EditorToolbar::addSharingItems()
{
    addButton("Exporter", "export", "Exporter le scénario (⇧⌘E)", [this] { m_editor.flows.showExport(); });
    addAccountItem();
    auto *share = new CollaborationToolbarButton(&m_editor.collaboration, [this] { m_editor.flows.showShare(); });
    m_buttons->addWidget(share);
    // The demo option is copied once and keeps the button visible even for a document that is not
    // linked.
    m_editor.linkedToAccount.observe(share, [share, demo = m_editor.app.options.collaborationDemo](bool linked) {
        share->setVisible(demo || linked);
    });
}

/// Says where the document stands with the account while one is known here.
void EditorToolbar::addAccountItem()
{
    IconButton *button = addButton("Mon compte", "account", "Compte et synchronisation du scénario",
                                   [this] { m_editor.flows.showAccountAndSync(); });
    // app.account may be unset, and may return null. The button then keeps its plain icon and
    // name, and a click still goes to the flows.
    SiteAccountModel *account = m_editor.app.account ? m_editor.app.account() : nullptr;
    if (!account)
        return;
    OpenDocument &document = m_editor.state.document();
    const auto show = [button, account, &document] {
        const SiteSyncWorkspace *workspace = account->workspace();
        const DocumentSyncLabel label = workspace
                                            ? DocumentSyncLabel::of(document.content().get().syncIdentity, *workspace)
                                            : DocumentSyncLabel{"Mon compte", "account"};
        button->setSymbol(label.symbol);
        // showFolded prefers the accessible name as the text of a menu item, so the state of
        // synchronization can also be read there when the button is folded.
        button->setAccessibleName(Platform::wording(label.text));
    };
    // The records of the workspace that the account holds now.
    auto records = std::make_shared<QMetaObject::Connection>();
    const auto follow = [button, account, records, show] {
        // The workspace may differ after an account change. Without this, each change would add
        // another connection, and an earlier workspace would go on refreshing the button. On the
        // first call the handle is empty and disconnecting does nothing.
        QObject::disconnect(*records);
        if (SiteSyncWorkspace *workspace = account->workspace())
            *records = connect(workspace, &SiteSyncWorkspace::recordsChanged, button, show);
        show();
    };
    connect(account, &ChangeNotifier::changed, button, follow);
    // A change of the document can alter its sync identity but not the workspace, so refreshing
    // the label is enough.
    connect(&document, &ChangeNotifier::changed, button, show);
    follow();
}

IconButton *EditorToolbar::addButton(const QString &title, const QString &icon, const QString &help,
                                     const std::function<void()> &action)
{
    IconButton *button = makeButton(title, icon, help);
    connect(button, &IconButton::clicked, this, action);
    m_buttons->addWidget(button);
    return button;
}

/// The buttons added from now on fold together, before those of the groups begun earlier.
QBoxLayout *EditorToolbar::beginGroup()
{
    auto *group = new QWidget;
    auto *row = new QHBoxLayout(group);
    row->setContentsMargins({});
    row->setSpacing(m_row->spacing());
    m_row->addWidget(group);
    // Prepending puts the newest group at index 0, the first to fold. showFolded walks the list
    // backwards to recover the order of the row.
    m_groups.prepend(group);
    return row;
}

// Uses the hint rather than the current width, which means nothing for a hidden group, and
// includes the one gap that the group adds to the row.
int EditorToolbar::widthOf(const QWidget *group) const
{
    return group->minimumSizeHint().width() + m_row->spacing();
}

/// Folds the fewest groups that leave the row room for what remains.
void EditorToolbar::fold()
{
    // First works out the width needed with nothing folded: the menu button is taken off if shown,
    // and the hidden groups are added back. Starting from the same figure each time lets groups
    // return when the window widens.
    int needed = m_row->minimumSize().width() - (m_more->isHidden() ? 0 : buttonSide + m_row->spacing());
    for (const QWidget *group : m_groups)
        needed += group->isHidden() ? widthOf(group) : 0;
    qsizetype folded = 0;
    // The first fold also brings in the menu button, 32 plus a gap of 3, so it gains less. With
    // 700 needed, a width of 640 and groups of 80 and 200, folding the first leaves 700 - (80 -
    // 35) = 655, still too much; the second leaves 455, and both fold.
    for (; folded < m_groups.size() && needed > width(); ++folded)
        needed -= widthOf(m_groups[folded]) - (folded == 0 ? buttonSide + m_row->spacing() : 0);
    for (qsizetype index = 0; index < m_groups.size(); ++index) {
        // Changing visibility posts another layout request, which calls fold again. Touching only
        // what differs lets that second pass settle.
        if (m_groups[index]->isHidden() != (index < folded))
            m_groups[index]->setHidden(index < folded);
    }
    if (m_more->isHidden() != (folded == 0))
        m_more->setHidden(folded == 0);
}

/// The folded buttons, in the order of the row, each doing what a click on it does.
void EditorToolbar::showFolded()
{
    QMenu *menu = Menus::create(this);
    for (auto group = m_groups.crbegin(); group != m_groups.crend(); ++group) {
        if (!(*group)->isHidden())
            continue;
        for (QAbstractButton *button : (*group)->findChildren<QAbstractButton *>()) {
            // isHidden tells whether the button itself was hidden, as one of the assistant's two
            // buttons is. isVisible would be false for every button here, since their group is
            // folded.
            if (button->isHidden())
                continue;
            // Triggering the item clicks the real button, so its own handlers run and a checkable
            // button toggles itself.
            QAction *item =
                menu->addAction(button->accessibleName().isEmpty() ? button->text() : button->accessibleName(), button,
                                &QAbstractButton::click);
            // The item copies the button's state as the menu opens; the next opening builds fresh
            // items.
            item->setCheckable(button->isCheckable());
            item->setChecked(button->isChecked());
            item->setEnabled(button->isEnabled());
        }
    }
    Menus::showBelow(menu, m_more);
}

void EditorToolbar::disableWhileReadOnly(QWidget *item)
{
    // Disabling leaves the item's place in the row, so a change of access does not alter what
    // folds.
    m_editor.context.readOnly.observe(item, std::bind_front(&QWidget::setDisabled, item));
}
