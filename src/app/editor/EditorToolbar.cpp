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
{
    setFixedHeight(barHeight);
    m_row->setContentsMargins(12, 0, 12, 1);
    m_row->setSpacing(3);
    addButton("Accueil", "home", "Revenir à l’accueil : créer, importer, ouvrir ou créer avec l’IA (⇧⌘0)",
              [this] { m_editor.app.openWindow(AppWindow::Welcome); });
    addTitles();
    addBoardItems();
    addImportItems();
    addDivider(m_row);
    addAssistantItem();
    addSharingItems();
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
    m_row->addLayout(titles, 1);

    const OpenDocument &document = m_editor.state.document();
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

    m_row->addWidget(toggle);
    m_row->addWidget(back);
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
    m_row->addWidget(share);
    m_editor.linkedToAccount.observe(share, [share, demo = m_editor.app.options.collaborationDemo](bool linked) {
        share->setVisible(demo || linked);
    });
}

/// Says where the document stands with the account while one is known here.
void EditorToolbar::addAccountItem()
{
    IconButton *button = addButton("Mon compte", "account", "Compte et synchronisation du scénario",
                                   [this] { m_editor.flows.showAccountAndSync(); });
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
        button->setAccessibleName(Platform::wording(label.text));
    };
    // The records of the workspace that the account holds now.
    auto records = std::make_shared<QMetaObject::Connection>();
    const auto follow = [button, account, records, show] {
        QObject::disconnect(*records);
        if (SiteSyncWorkspace *workspace = account->workspace())
            *records = connect(workspace, &SiteSyncWorkspace::recordsChanged, button, show);
        show();
    };
    connect(account, &ChangeNotifier::changed, button, follow);
    connect(&document, &ChangeNotifier::changed, button, show);
    follow();
}

IconButton *EditorToolbar::addButton(const QString &title, const QString &icon, const QString &help,
                                     const std::function<void()> &action)
{
    IconButton *button = makeButton(title, icon, help);
    connect(button, &IconButton::clicked, this, action);
    m_row->addWidget(button);
    return button;
}

void EditorToolbar::disableWhileReadOnly(QWidget *item)
{
    m_editor.context.readOnly.observe(item, std::bind_front(&QWidget::setDisabled, item));
}
