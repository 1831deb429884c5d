/*
 * Builds the five menus of a window's menu bar and ties each item to the application context, the
 * document or the editor's actions. Items that need a document are created in every window and
 * disabled where the document pointer is null, so the bar keeps the same layout everywhere. Some
 * items change while the bar lives: the clipboard ones follow the focus, undo and redo are
 * reconsidered when their menu opens, recent files are listed afresh at each opening, and the
 * update item follows the updater's flag.
 */
#include "app/AppMenuBar.h"

#include "app/AppUpdater.h"
#include "app/HelpCommands.h"
#include "app/ScenarioCommands.h"
#include "app/Windows.h"
#include "app/editor/DocumentFlows.h"
#include "document/RecentFiles.h"
#include "document/views/ScenarioChoosers.h"
#include "ui/PlainText.h"
#include "ui/StudioStyle.h"

#include <QFileInfo>

namespace {

/// Every text widget already answers to these keys, so the item merely presses them on the field being edited.
void addClipboardItem(QMenu *menu, const QString &title, QKeySequence::StandardKey key)
{
    // The press handler and the focus handler share this one pointer, so a change of focus is seen
    // by the next press. The inner QPointer turns null when the widget is destroyed, and the item
    // then does nothing.
    const auto field = std::make_shared<QPointer<QWidget>>();
    // A standard key can have several bindings on a platform; the first is the one sent to the
    // field.
    QAction *item = menu->addAction(title, key, menu, [field, keys = QKeySequence(key)[0]] {
        QKeyEvent press(QEvent::KeyPress, keys.key(), keys.keyboardModifiers());
        if (*field)
            QApplication::sendEvent(*field, &press);
    });
    // Keeps the displayed key from acting as a window-wide shortcut. The focused field goes on
    // receiving Ctrl+C itself, instead of losing it to this item.
    item->setShortcutContext(Qt::WidgetShortcut);
    item->setEnabled(false);
    // The menus take the focus when the keyboard opens them.
    QObject::connect(qApp, &QApplication::focusChanged, item, [item, field](QWidget *, QWidget *focused) {
        // Focus that goes nowhere or into a menu leaves the last field in place, so choosing Copy
        // from the open menu still reaches the text that was being edited.
        if (!focused || qobject_cast<QMenuBar *>(focused) || qobject_cast<QMenu *>(focused))
            return;
        *field = focused;
        // A web page, such as the help's, takes the keys through the quick widget that draws it.
        item->setEnabled(focused->inherits("QTextEdit") || focused->inherits("QLineEdit") || focused->inherits("QLabel")
                         || focused->inherits("QQuickWidget"));
    });
}

}

// The bar shows the menus in the order of these calls. `app` is kept by reference and must outlive
// the bar.
AppMenuBar::AppMenuBar(const AppContext &app, DocumentFlows *document, const std::optional<EditorActions> &actions)
    : m_app(app)
    , m_document(document)
{
    addFileItems(addMenu("&Fichier"));
    addEditItems(addMenu("Éditio&n"));
    ScenarioCommands::addViewItems(addMenu("&Affichage"), actions);
    ScenarioCommands::addScenarioItems(addMenu("&Scénario"), actions);
    addHelpItems(addMenu("Ai&de"));
}

void AppMenuBar::paintEvent(QPaintEvent *event)
{
    // The base class paints first, since it would otherwise cover the one-pixel line drawn along
    // the bottom edge.
    QMenuBar::paintEvent(event);
    QPainter(this).fillRect(0, height() - 1, width(), 1, StudioStyle::line(palette()));
}

void AppMenuBar::addFileItems(QMenu *menu)
{
    menu->addAction("Nouveau", Qt::CTRL | Qt::Key_N, this, [this] { m_app.documents.openUntitled({}); });
    menu->addAction("Ouvrir…", Qt::CTRL | Qt::Key_O, this, [this] {
        ScenarioChoosers::open(this, m_app.preferences, [this](const QString &path) { m_app.openFiles({path}); });
    });
    QMenu *recent = menu->addMenu("Ouvrir un fichier récent");
    // The list is shared through the preferences and can change while this window is open, hence
    // the refill just before each display.
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { fillRecentFiles(recent); });
    menu->addSeparator();
    // On an AZERTY keyboard, 0 shares its key with "à".
    addWindowItem(menu, "Accueil", AppWindow::Welcome)
        ->setShortcuts(
            {Qt::CTRL | Qt::SHIFT | Qt::Key_0, Qt::CTRL | Qt::SHIFT | Qt::Key_Agrave, Qt::CTRL | Qt::Key_Agrave});
    addWindowItem(menu, "Mon compte et mes scénarios…", AppWindow::SiteAccount);
    menu->addSeparator();
    // A disabled action cannot be triggered, by click or by shortcut. That is what keeps the
    // handlers of both save items from dereferencing a null document.
    menu->addAction("Enregistrer", Qt::CTRL | Qt::Key_S, this, [this] { m_document->save(); })->setEnabled(m_document);
    menu->addAction("Enregistrer sous…", Qt::CTRL | Qt::SHIFT | Qt::Key_S, this, [this] { m_document->saveAs(); })
        ->setEnabled(m_document);
    menu->addSeparator();
    // `window()` is the top-level widget that holds the bar, so the same item closes whichever
    // window it sits in.
    menu->addAction("Fermer", Qt::CTRL | Qt::Key_W, this, [this] { window()->close(); });
    menu->addAction("Quitter", Qt::CTRL | Qt::Key_Q, this, m_app.quit);
}

void AppMenuBar::fillRecentFiles(QMenu *menu)
{
    // Clearing deletes the actions the menu owns; without it, each opening would append the list
    // once more.
    menu->clear();
    const QStringList paths = RecentFiles::paths(m_app.preferences);
    for (const QString &path : paths) {
        // Only the last suffix goes: "cours.v2.json" is listed as "cours.v2".
        const QString name = QFileInfo(path).completeBaseName();
        // In a menu title an ampersand marks the mnemonic letter, and a file name may contain one.
        menu->addAction(PlainText::withoutMnemonic(name), this, [this, path] { m_app.openFiles({path}); });
    }
    menu->addSeparator();
    menu->addAction("Effacer la liste", this, [this] { RecentFiles::clear(m_app.preferences); })
        ->setEnabled(!paths.isEmpty());
}

void AppMenuBar::addEditItems(QMenu *menu)
{
    addHistoryItems(menu);
    menu->addSeparator();
    addClipboardItem(menu, "Couper", QKeySequence::Cut);
    addClipboardItem(menu, "Copier", QKeySequence::Copy);
    addClipboardItem(menu, "Coller", QKeySequence::Paste);
    addClipboardItem(menu, "Tout sélectionner", QKeySequence::SelectAll);
    menu->addSeparator();
    addWindowItem(menu, "Réglages…", AppWindow::Settings)->setShortcut(Qt::CTRL | Qt::Key_Comma);
}

void AppMenuBar::addHistoryItems(QMenu *menu)
{
    // `isPossible` and `step` are pointers to members of DocumentUndo, which lets undo and redo
    // share this code. With no document the items stay disabled and nothing is connected.
    const auto addItem = [&](const QString &title, const QList<QKeySequence> &shortcuts, auto isPossible, auto step) {
        QAction *item = menu->addAction(title);
        item->setShortcuts(shortcuts);
        item->setEnabled(m_document);
        if (!m_document)
            return;
        DocumentUndo *history = &m_document->document().history();
        // The commit has to precede the step: text still being typed is then what gets undone, not
        // the change before it.
        connect(item, &QAction::triggered, this, [history, step] {
            Windows::commitPendingEdit();
            std::invoke(step, history);
        });
        // The shortcut stays live, because a pending edit becomes a step only once it is committed.
        connect(menu, &QMenu::aboutToShow, item, [=] { item->setEnabled(std::invoke(isPossible, history)); });
        // Undoes the greying once the menu closes; an item left disabled would also leave its
        // shortcut dead.
        connect(menu, &QMenu::aboutToHide, item, [item] { item->setEnabled(true); });
    };
    addItem("Annuler", {Qt::CTRL | Qt::Key_Z}, &DocumentUndo::canUndo, &DocumentUndo::undo);
    addItem("Rétablir", {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y}, &DocumentUndo::canRedo,
            &DocumentUndo::redo);
}

void AppMenuBar::addHelpItems(QMenu *menu)
{
    HelpCommands::addItems(menu, m_app);
    menu->addSeparator();
    addWindowItem(menu, "À propos de Trevalune", AppWindow::About);
    QAction *update =
        menu->addAction("Rechercher les mises à jour…", this, [this] { m_app.updater.checkForUpdates(window()); });
    m_app.updater.canCheckForUpdates().observe(update, std::bind_front(&QAction::setEnabled, update));
}

// Returns the action so that callers can attach shortcuts to it.
QAction *AppMenuBar::addWindowItem(QMenu *menu, const QString &title, AppWindow window)
{
    return menu->addAction(title, this, [this, window] { m_app.openWindow(window); });
}
