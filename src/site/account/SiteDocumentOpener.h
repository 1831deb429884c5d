#pragma once

#include "core/Preferences.h"
#include "document/DocumentController.h"
#include "site/sync/SiteSyncRecord.h"

#include <QUuid>

class SiteSyncWorkspace;

/// Opens the scenario of a synced record, from the account window's library and from an editor's sync sheet.
/// A document of the record that is open already comes to the front. Otherwise the teacher's own file in the
/// scenarios folder is opened, created from the record when there is none, and given the record's content when
/// it is older; without a scenarios folder, the record's working document is. The file opened always carries
/// the record's identity, so that its window follows the record.
class SiteDocumentOpener
{
public:
    /// Told, in French, once the document is open, of edits that its file held and that were kept as a scenario
    /// of their own before it took the record's content.
    using Notice = std::function<void(const DocumentController::Document &opened, const QString &text)>;

    SiteDocumentOpener(DocumentController &documents, const Preferences &preferences, Notice notice = {});

    /// Throws a `UserError`.
    void open(const QUuid &id, SiteSyncWorkspace &workspace) const;

private:
    [[nodiscard]] DocumentController::Document openDocument(const SyncDocumentIdentity &identity,
                                                            const QString &workingFile) const;

    struct FolderFile
    {
        QString path;
        std::optional<SiteSyncRecord> keptEdits;
    };

    /// The record's file in the scenarios folder, ready to be opened; none without a folder or a record.
    [[nodiscard]] static std::optional<FolderFile>
    folderFile(const SyncDocumentIdentity &identity, SiteSyncWorkspace &workspace, const Preferences &preferences);

    /// Gives an existing file the record's content, unless it holds it already. Returns the copy of the edits
    /// that the file held, if there were any.
    static std::optional<SiteSyncRecord> refresh(const QString &path, const SiteSyncRecord &record,
                                                 SiteSyncWorkspace &workspace, const QByteArray &content);

    /// Keeps the edits that the record's working document holds, when it was edited while its account was away.
    static std::optional<SiteSyncRecord> keepWorkingEdits(const QUuid &id, SiteSyncWorkspace &workspace);

    DocumentController &m_documents;
    const Preferences &m_preferences;
    Notice m_notice;
};
