#pragma once

#include "app/AppContext.h"
#include "app/AppUpdater.h"
#include "platform/Browser.h"
#include "platform/Keyring.h"
#include "site/account/SiteDocumentOpener.h"
#include "site/account/SiteOAuthConfiguration.h"
#include "site/account/views/SiteLibraryView.h"
#include "site/search/SiteSearchEngine.h"
#include "site/sync/SiteSyncAPI.h"

#include <QMap>
#include <QPointer>

class EditorView;
class QWidget;
class SiteAccountModel;

/// The account site to sign in to, and what keeps its session: by default the build's site and the keyring.
struct AccountSite
{
    SiteOAuthConfiguration configuration = SiteOAuthConfiguration::production();
    SecretStore *secrets = nullptr; ///< Must outlive the application.
    SessionConfiguration session = SiteSyncAPI::buildSession();
    /// The folder of the local copies of the site's scenarios; by default, in the data folder.
    std::optional<QString> store;
};

/// The running application: its documents, one editor window for each, and the windows that exist once.
class TrevaluneApp : public QObject
{
    Q_OBJECT

public:
    /// The browser shows the pages that the help, the credits and the results of a site search link to, and the
    /// site's sign-in page.
    TrevaluneApp(LaunchOptions options, Preferences &preferences, Browser::Opener browser = Browser::open,
                 const SiteSearchEngine &siteSearch = SiteSearchEngine::shared(), AccountSite site = {});
    ~TrevaluneApp() override;

    [[nodiscard]] DocumentController &documents() { return m_documents; }
    [[nodiscard]] AIServices &ai();

    /// The teacher's account on the site; made by `start`.
    [[nodiscard]] SiteAccountModel &account() { return *m_account; }

    /// Presents the files of the command line, and whatever the previous run had to set aside.
    void start();

    /// Opens the files, or the launch window when there are none.
    void present(const QStringList &files);

    /// Closes every window, and stops at the first that the teacher keeps open.
    void quit();

    /// Saves without asking anything. What cannot go to its own file is set aside for the next run.
    void secureDocuments();

    /// Secures the documents and finishes at once.
    void terminate();

signals:
    /// No window is left, or none will be used again.
    void finished();

private:
    void startAccount();
    void openFiles(const QStringList &paths);
    void openRescuedFiles(const QStringList &paths);
    void showEditor(const DocumentController::Document &document);
    void discardEditor(OpenDocument *document);
    void openWindow(AppWindow id);
    void dismissWelcome();
    [[nodiscard]] QWidget *makeWindow(AppWindow id);
    [[nodiscard]] SiteLibraryDocuments libraryDocuments();
    [[nodiscard]] QWidget *frontWindow();
    void track(QWidget *window);

    const LaunchOptions m_options;
    const Browser::Opener m_browser;
    const AccountSite m_site;
    DocumentController m_documents;
    SiteDocumentOpener m_siteDocuments;
    AppUpdater m_updater;
    Keyring m_keyring;
    std::unique_ptr<AIServices> m_ai;
    std::unique_ptr<SiteAccountModel> m_account;
    const AppContext m_context;
    QList<QWidget *> m_windows; ///< All of them, in the order in which they were made.
    QMap<AppWindow, QPointer<QWidget>> m_singleWindows;
    QHash<OpenDocument *, EditorView *> m_editors;
};
