/*
 * Wires the application together: it builds the context that every window works with, opens and
 * follows the windows, and drives start, quit and forced termination. Files go to the document
 * controller, whose signals come back here to show or discard an editor. Each window made is
 * tracked until it is destroyed, and the loss of the last one emits finished. The account exists
 * only from start onwards, so start must come before anything that shows the account window.
 * Quitting asks about unsaved work, whereas terminating saves or sets aside what it can without a
 * question.
 */
#include "app/TrevaluneApp.h"

#include "ai/accounts/AIServices.h"
#include "app/AppMenuBar.h"
#include "app/BuildSettings.h"
#include "app/LaunchView.h"
#include "app/SettingsWindow.h"
#include "app/Windows.h"
#include "app/editor/EditorView.h"
#include "core/UserError.h"
#include "discovery/AboutPanel.h"
#include "discovery/HelpCenter.h"
#include "discovery/HelpWindow.h"
#include "discovery/LicenseWindow.h"
#include "document/DocumentRescue.h"
#include "document/SiteDeletionCleanup.h"
#include "site/account/SiteAccountModel.h"
#include "site/account/views/SiteAccountView.h"
#include "ui/Alert.h"
#include "ui/ScreenRoom.h"

#include <QFileInfo>
#include <QGuiApplication>

using namespace std::chrono_literals;

namespace {

/// The launch window stays until the editor that follows it has had time to appear.
constexpr auto welcomeDismissalDelay = 350ms;

// What the windows built on a plain QMainWindow differ in, besides their content.
struct Scene
{
    QString title;
    QSize size;
};

// An id without an entry gives an empty title and an invalid size; makeWindow handles the launch,
// settings and about windows before it asks.
Scene sceneOf(AppWindow id)
{
    const QMap<AppWindow, Scene> scenes{
        {AppWindow::Help, {"Aide de Trevalune", {1040, 720}}},
        {AppWindow::License, {"Licence et crédits", {720, 680}}},
        {AppWindow::SiteAccount, {"Mon compte et mes scénarios", {780, 640}}},
    };
    return scenes.value(id);
}

}

// The context refers to members of this object, so it is declared after those it points to. Its
// callbacks, and the one given to m_siteDocuments, reach members that are filled later, and so
// look them up at the moment of the call: account, for one, gives null until start has run.
TrevaluneApp::TrevaluneApp(LaunchOptions options, Preferences &preferences, Browser::Opener browser,
                           const SiteSearchEngine &siteSearch, AccountSite site)
    : m_options(std::move(options))
    , m_browser(std::move(browser))
    , m_site(std::move(site))
    , m_documents(preferences)
    , m_siteDocuments(m_documents, preferences,
                      [this](const DocumentController::Document &opened, const QString &text) {
                          // A document without an editor window gets no message.
                          if (EditorView *editor = m_editors.value(opened.get()))
                              editor->showMessage(text);
                      })
    , m_context{.options = m_options,
                .preferences = preferences,
                .documents = m_documents,
                .updater = m_updater,
                .browser = m_browser,
                .siteSearch = siteSearch,
                .ai = std::bind_front(&TrevaluneApp::ai, this),
                .openWindow = std::bind_front(&TrevaluneApp::openWindow, this),
                .dismissWelcome = std::bind_front(&TrevaluneApp::dismissWelcome, this),
                .openFiles = std::bind_front(&TrevaluneApp::openFiles, this),
                .quit = std::bind_front(&TrevaluneApp::quit, this),
                .account = [this] { return m_account.get(); },
                .siteDocuments = m_siteDocuments}
{
    connect(&m_documents, &DocumentController::showRequested, this, &TrevaluneApp::showEditor);
    connect(&m_documents, &DocumentController::closed, this, &TrevaluneApp::discardEditor);
}

TrevaluneApp::~TrevaluneApp()
{
    // Each window destroyed below still runs the handler set by track, and the last would emit
    // finished from an object that is going away.
    blockSignals(true);
    // The handler set by track removes each window from m_windows as it dies, so the loop runs
    // over a copy. The windows go here, in the destructor's body, while the members that they
    // refer to still exist.
    qDeleteAll(QList(m_windows));
}

void TrevaluneApp::start()
{
    // The account comes first, because any window opened below may ask for it through the context.
    startAccount();
    DocumentRescue::keepLeftovers(m_context.preferences);
    const QStringList rescued = DocumentRescue::takeFiles(m_context.preferences);
    // The launch window would be in the way when rescued scenarios are about to appear. With one
    // rescued file and none on the command line, only the rescued one opens; with files on the
    // command line, both sets do.
    if (rescued.isEmpty() || !m_options.files.isEmpty())
        present(m_options.files);
    openRescuedFiles(rescued);
}

/// Without a site in this build, the account reads nothing and asks nothing.
void TrevaluneApp::startAccount()
{
    const Clock clock = QDateTime::currentDateTimeUtc;
    Preferences &preferences = m_context.preferences;
    auto auth =
        std::make_unique<SiteAccountAuth>(SiteOAuthClient(m_site.configuration, m_site.session), preferences,
                                          SiteAccountAuth::keyring(m_site.secrets ? *m_site.secrets : m_keyring),
                                          SiteAccountAuth::browser(m_browser, clock), clock);
    m_account = std::make_unique<SiteAccountModel>(std::move(auth), preferences, m_site.store);
    // The browser has had the keyboard: the teacher comes back to the window that asked for the sign-in.
    connect(&m_account->auth(), &SiteAccountAuth::authorized, this, [this] {
        if (QWidget *window = m_singleWindows.value(AppWindow::SiteAccount); window && window->isVisible())
            Windows::bringToFront(window);
        else if (!m_windows.isEmpty())
            Windows::bringToFront(m_windows.last());
    });
    // The handler keeps its own copy of the function, since the structure that carries it is a
    // temporary.
    m_account->setRemovalHandler(libraryDocuments().cleanUp);
    // The account provides the reaction and this provides the occasion: each time the application
    // becomes active. The connection ends with the context object.
    m_account->startAutomaticRefresh([](QObject *context, std::function<void()> react) {
        QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, context,
                         [react = std::move(react)](Qt::ApplicationState state) {
                             if (state == Qt::ApplicationActive)
                                 react();
                         });
    });
}

void TrevaluneApp::present(const QStringList &files)
{
    if (files.isEmpty())
        openWindow(AppWindow::Welcome);
    else
        openFiles(files);
}

// Closes one document per pass and starts again from its callback, since closing may have to wait
// for an answer. With two documents open there are three passes: one for each document, then one
// that closes the single windows. The application ends later, through track, once the closed
// windows are destroyed.
void TrevaluneApp::quit()
{
    // A sheet may hold a draft, or a question that awaits its answer.
    for (QWidget *window : std::as_const(m_windows)) {
        if (QWidget *sheet = Windows::sheetOf(window))
            return Windows::bringToFront(sheet);
    }
    if (const auto open = m_documents.documents(); !open.isEmpty())
        return m_editors[open.last().get()]->closeThen([this] { quit(); });
    // Entries stay in the map after their window is gone, as null pointers.
    for (QWidget *window : std::as_const(m_singleWindows)) {
        if (window)
            window->close();
    }
}

// Autosave comes first, and only what it leaves unsaved is set aside. The pending edit is
// committed before the loop, or the half-typed value would be in neither copy.
void TrevaluneApp::secureDocuments()
{
    Windows::commitPendingEdit();
    for (const DocumentController::Document &document : m_documents.documents()) {
        document->autosave();
        // Caught inside the loop, so that a document that cannot be set aside does not keep the
        // next ones from being secured.
        try {
            if (document->hasUnsavedWork())
                DocumentRescue::keep(document->scenario().get(), m_context.preferences);
        } catch (const UserError &error) {
            qWarning("%s", error.what());
        }
    }
}

// Leaves the windows open: finished is emitted directly, without waiting for track to see the last
// one go.
void TrevaluneApp::terminate()
{
    secureDocuments();
    emit finished();
}

// Made on first use and kept from then on, so that every caller shares the same services.
AIServices &TrevaluneApp::ai()
{
    if (!m_ai)
        m_ai = std::make_unique<AIServices>(AIEnvironment{m_context.preferences, m_keyring});
    return *m_ai;
}

void TrevaluneApp::openFiles(const QStringList &paths)
{
    // Failures are gathered into one alert after the loop, so the files that can be opened are not
    // held up by the others. Among several files each message starts with the file's name; a
    // single file needs none.
    QStringList failures;
    for (const QString &path : paths) {
        try {
            m_documents.open(path);
        } catch (const UserError &error) {
            failures.append((paths.size() > 1 ? QFileInfo(path).fileName() + " — " : QString()) + error.message());
        }
    }
    // frontWindow may have to open the launch window, so it is asked for only when there is
    // something to say.
    if (!failures.isEmpty())
        Alert::inform(frontWindow(), LaunchView::failureTitle, failures.join('\n'));
}

void TrevaluneApp::openRescuedFiles(const QStringList &paths)
{
    for (const QString &path : paths) {
        openFiles({path});
        // Nothing is found when the file could not be opened; openFiles has then already said why.
        if (const auto document = m_documents.documentAt(path)) {
            Alert::inform(
                m_editors[document.get()], "Scénario récupéré",
                "Trevalune a dû s’arrêter avant d’avoir pu enregistrer ce scénario. Votre travail a été mis de côté dans «\u00A0"
                    + path + "\u00A0».");
        }
    }
}

void TrevaluneApp::showEditor(const DocumentController::Document &document)
{
    // A document that already has an editor only has its window brought forward.
    if (!m_editors.contains(document.get())) {
        auto *editor = new EditorView(document, m_context);
        ScreenRoom::placeInMiddle(editor);
        track(*m_editors.insert(document.get(), editor));
    }
    Windows::bringToFront(m_editors[document.get()]);
}

// The editor leaves the map at once but stays in m_windows until it is destroyed, so finished
// waits for the real deletion. Deletion is deferred because the request to close may come from
// code of that very window, which still has a callback to run.
void TrevaluneApp::discardEditor(OpenDocument *document)
{
    EditorView *editor = m_editors.take(document);
    for (QDialog *sheet : editor->findChildren<QDialog *>())
        sheet->hide();
    editor->hide();
    editor->deleteLater();
}

void TrevaluneApp::openWindow(AppWindow id)
{
    QPointer<QWidget> &window = m_singleWindows[id];
    // A closed window is hidden at once but deleted a little later, so the pointer can still be
    // set for a window on its way out. That one is replaced rather than shown again. A minimised
    // window does not count as hidden.
    if (!window || window->isHidden()) {
        window = makeWindow(id);
        window->setAttribute(Qt::WA_DeleteOnClose);
        ScreenRoom::placeInMiddle(window);
        track(window);
    }
    Windows::bringToFront(window);
}

void TrevaluneApp::dismissWelcome()
{
    QWidget *welcome = m_singleWindows.value(AppWindow::Welcome);
    if (!welcome)
        return;
    // The launch window is the timer's context, so nothing runs if it is destroyed during the
    // delay.
    QTimer::singleShot(welcomeDismissalDelay, welcome, [welcome] {
        // Checked when the delay ends, not before it: a sheet opened in the meantime keeps the
        // window.
        if (!Windows::sheetOf(welcome))
            welcome->close();
    });
}

// Hands over a window that is neither shown nor tracked; openWindow does both and sets it to be
// deleted on close. The last branch takes the account window and dereferences m_account, which
// start must have made.
QWidget *TrevaluneApp::makeWindow(AppWindow id)
{
    if (id == AppWindow::Welcome)
        return new LaunchView(m_context);
    if (id == AppWindow::Settings)
        return new SettingsWindow(m_context);
    if (id == AppWindow::About)
        return new AboutPanel(BuildSettings::version, {m_browser, [this] { openWindow(AppWindow::License); }});
    const Scene scene = sceneOf(id);
    auto *window = new QMainWindow;
    window->setWindowTitle(scene.title);
    window->setMenuBar(new AppMenuBar(m_context));
    if (id == AppWindow::Help)
        window->setCentralWidget(new HelpWindow(HelpCenter::shared(), m_browser));
    else if (id == AppWindow::License)
        window->setCentralWidget(new LicenseWindow);
    else
        window->setCentralWidget(new SiteAccountView(*m_account, m_browser, libraryDocuments()));
    window->resize(scene.size);
    // Keeps the window from being made smaller than its content's minimum size.
    if (id == AppWindow::License)
        window->layout()->setSizeConstraint(QLayout::SetMinimumSize);
    return window;
}

// Given both to the account, for its removal handler, and to the account window, so that a
// deletion cleans up in the same way from either. The function holds this object and must not
// outlive it.
SiteLibraryDocuments TrevaluneApp::libraryDocuments()
{
    return {
        .opener = m_siteDocuments,
        .cleanUp =
            [this](const SyncDocumentIdentity &identity, const QString &file) {
                SiteDeletionCleanup::apply(identity, file, m_documents, m_context.preferences);
            },
    };
}

/// Where to show a message that concerns no window in particular.
QWidget *TrevaluneApp::frontWindow()
{
    // The active window may be null, when another application has the keyboard, or a dialog, which
    // is not tracked. The launch window then takes the message.
    if (QWidget *active = QApplication::activeWindow(); m_windows.contains(active))
        return active;
    openWindow(AppWindow::Welcome);
    return m_singleWindows[AppWindow::Welcome];
}

// Must be called once for each window, as the count of tracked windows decides when the
// application ends.
void TrevaluneApp::track(QWidget *window)
{
    m_windows.append(window);
    // By the time of this signal the widget part of the window is already gone: the pointer serves
    // for comparison and must not be dereferenced.
    connect(window, &QObject::destroyed, this, [this, window] {
        m_windows.removeOne(window);
        if (m_windows.isEmpty())
            emit finished();
    });
}
