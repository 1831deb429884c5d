#pragma once

#include "core/Binding.h"
#include "model/SyncDocumentIdentity.h"
#include "platform/Browser.h"
#include "site/account/SiteDocumentOpener.h"
#include "site/sync/SiteSyncRecord.h"
#include "ui/KeyedRows.h"

#include <QCoroTask>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <stop_token>

class IconButton;
class Label;
class SiteAccountMenu;
class SiteAccountModel;
class SiteLocalRow;
class SiteRemoteRow;
class SiteSyncWorkspace;
class Spinner;
struct SiteLocalRowState;
struct SiteRemoteRowState;

/// What the library does with the documents of a scenario.
struct SiteLibraryDocuments
{
    /// Brings the record's scenario to the front in its window, or opens it.
    const SiteDocumentOpener &opener;
    /// Closes the open documents of a scenario that is gone and moves its files to the Trash.
    std::function<void(const SyncDocumentIdentity &identity, const QString &workingFile)> cleanUp;
};

/// One run of the library's refresh: the workspace it asks for, and whether the site may be asked.
struct SiteLibraryRefreshID
{
    const SiteSyncWorkspace *workspace = nullptr;
    bool available = false;

    bool operator==(const SiteLibraryRefreshID &) const = default;
};

/// The scenarios of the account: those this computer keeps, under "Sur ce Mac", and those of the site that it
/// does not keep yet, under "Sur le site", below the account's own row, with a search over both. It follows the
/// account model's workspace, and refreshes the site's list whenever that workspace or the site's availability
/// changes. Whatever fails is told through the account model's message.
class SiteLibraryView : public QWidget
{
    Q_OBJECT

public:
    SiteLibraryView(SiteAccountModel &model, Browser::Opener browser, SiteLibraryDocuments documents,
                    QWidget *parent = nullptr);
    ~SiteLibraryView() override;

    /// The local records shown, in the workspace's order.
    [[nodiscard]] QList<SiteSyncRecord> locals() const;

    /// The site's designs shown: those that no record holds, in the site's order.
    [[nodiscard]] QList<SiteDesignSummary> remotes() const;

    /// Whether a text holds the search, whatever its case and accents.
    [[nodiscard]] bool matches(const QString &text) const;

    /// The warning shown before a local record is left.
    static constexpr auto leaveWarning = "Il disparaîtra de votre compte et de ce Mac. Son propriétaire le conserve et "
                                         "peut vous inviter à nouveau.";

    /// The message of the confirmation before a local record is removed.
    [[nodiscard]] QString removalWarning(const SiteSyncRecord &record) const;

private:
    void followWorkspace();
    void refresh();
    void refreshRows();
    void refreshNotes();
    void refreshToolbar();
    void followRefreshID();

    [[nodiscard]] SiteLocalRow *makeLocalRow(const QUuid &id);
    [[nodiscard]] SiteRemoteRow *makeRemoteRow(qint64 id);
    [[nodiscard]] SiteLocalRowState localState(const SiteSyncRecord &record) const;
    [[nodiscard]] SiteRemoteRowState remoteState(const SiteDesignSummary &summary) const;
    [[nodiscard]] bool isSharedWithMe(const SiteSyncRecord &record) const;
    [[nodiscard]] bool networkAvailable() const;
    /// The signed-in user's id, else the remembered one's; 0 when none is known.
    [[nodiscard]] qint64 userID() const;

    void refreshNow();
    void open(const QUuid &id);
    void download(qint64 id);
    void synchronize(const QUuid &id);
    void examine(const QUuid &id);
    void keepCopy(const QUuid &id);
    void confirmRemoval(const SiteSyncRecord &record);
    void confirmRemoteRemoval(const SiteDesignSummary &summary);
    void remove(const SiteSyncRecord &record);
    void removeRemote(const SiteDesignSummary &summary);
    void report(const std::exception_ptr &failure);

    /// What a running action needs, whatever becomes of the library meanwhile: its tasks are not called off
    /// when the window closes.
    struct Flow
    {
        QPointer<SiteLibraryView> view;
        QPointer<SiteSyncWorkspace> workspace;
        QPointer<SiteAccountModel> model;
        SiteLibraryDocuments documents;

        void open(const QUuid &id) const;
        void report(const std::exception_ptr &failure) const;
        [[nodiscard]] qint64 userID() const;
        /// The removal of `key` has ended.
        void finish(const QString &key) const;
    };
    [[nodiscard]] Flow flow();
    static QCoro::Task<> refreshing(Flow flow);
    static QCoro::Task<> downloading(Flow flow, qint64 id);
    static QCoro::Task<> synchronizing(Flow flow, QUuid id);
    static QCoro::Task<> removing(Flow flow, SiteSyncRecord record, bool leaving, QString key);
    static QCoro::Task<> removingRemote(Flow flow, SiteDesignSummary summary, QString key);

    SiteAccountModel &m_model;
    SiteLibraryDocuments m_documents;
    QPointer<SiteSyncWorkspace> m_workspace;

    Binding<QString> m_search = Binding<QString>::holding({});
    std::optional<qint64> m_opening;
    std::optional<QUuid> m_examining;
    std::optional<SiteSyncRecord> m_removing;
    std::optional<SiteDesignSummary> m_removingRemote;
    QSet<QString> m_deleting;
    QPointer<QWidget> m_conflictSheet;

    SiteLibraryRefreshID m_refreshID;
    std::stop_source m_refreshRun;

    IconButton *m_refresh;
    Spinner *m_refreshing;
    SiteAccountMenu *m_menu;
    QWidget *m_localList;
    QWidget *m_remoteList;
    KeyedRows<QUuid, SiteLocalRow> m_localRows;
    KeyedRows<qint64, SiteRemoteRow> m_remoteRows;
    Label *m_localNote;
    Label *m_remoteNote;
};
