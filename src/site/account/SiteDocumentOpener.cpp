#include "site/account/SiteDocumentOpener.h"

#include "core/Files.h"
#include "core/Result.h"
#include "document/ScenarioDocument.h"
#include "document/ScenarioFolder.h"
#include "site/sync/SiteSyncWorkspace.h"

#include <QFileInfo>

namespace {

/// Writing down what a file now holds only spares a needless copy later: its failure loses nothing.
void noteWritten(SiteSyncWorkspace &workspace, const QUuid &id, const Scenario &scenario)
{
    try {
        workspace.noteFileContent(id, scenario);
    } catch (const UserError &) {
        // Without the digest, the file would later be taken for one edited elsewhere, and kept as a copy.
    }
}

}

SiteDocumentOpener::SiteDocumentOpener(DocumentController &documents, const Preferences &preferences, Notice notice)
    : m_documents(documents)
    , m_preferences(preferences)
    , m_notice(std::move(notice))
{
}

void SiteDocumentOpener::open(const QUuid &id, SiteSyncWorkspace &workspace) const
{
    const SyncDocumentIdentity identity{id, workspace.account().key};
    const QString workingFile = workspace.workingFileURL(id);
    if (const DocumentController::Document open = openDocument(identity, workingFile)) {
        // Asking for an open file again only brings its window to the front.
        m_documents.open(open->file()->path());
        return;
    }
    std::optional<FolderFile> file = folderFile(identity, workspace, m_preferences);
    if (!file) {
        std::optional<SiteSyncRecord> keptEdits = keepWorkingEdits(id, workspace);
        file = FolderFile{workspace.workingFile(id), std::move(keptEdits)};
    }
    const DocumentController::Document opened = m_documents.open(file->path);
    if (file->keptEdits && m_notice)
        m_notice(opened, SiteSyncWorkspace::keptEditsNotice(*file->keptEdits));
}

/// The working document is the record's own, yet a window of another account may have edited it meanwhile.
std::optional<SiteSyncRecord> SiteDocumentOpener::keepWorkingEdits(const QUuid &id, SiteSyncWorkspace &workspace)
{
    const std::optional<SiteSyncRecord> record = workspace.record(id);
    const QString path = workspace.workingFileURL(id);
    if (!record || !QFileInfo::exists(path))
        return std::nullopt;
    const auto held = Result<ScenarioDocument>::of([&] { return ScenarioDocument::fromData(Files::read(path), path); });
    if (!held || held->scenario == record->local)
        return std::nullopt;
    const std::optional<SiteSyncRecord> copy = workspace.keepEditsMadeAway(id, held->scenario);
    if (copy)
        noteWritten(workspace, id, held->scenario); // Should the write that follows fail, no second copy is made.
    return copy;
}

/// Judged by what the files hold on disk, not by what their windows show.
DocumentController::Document SiteDocumentOpener::openDocument(const SyncDocumentIdentity &identity,
                                                              const QString &workingFile) const
{
    for (const DocumentController::Document &document : m_documents.documents()) {
        const std::optional<DocumentFile> &file = document->file();
        if (file && (file->isAt(workingFile) || ScenarioFolder::isLinked(file->path(), identity)))
            return document;
    }
    return nullptr;
}

std::optional<SiteDocumentOpener::FolderFile> SiteDocumentOpener::folderFile(const SyncDocumentIdentity &identity,
                                                                             SiteSyncWorkspace &workspace,
                                                                             const Preferences &preferences)
{
    const std::optional<QString> folder = ScenarioFolder::current(preferences);
    const std::optional<SiteSyncRecord> record = workspace.record(identity.id);
    if (!folder || !record)
        return std::nullopt;
    const QByteArray content = ScenarioDocument::data(record->local, identity, false);
    const QStringList linked = ScenarioFolder::files(identity, *folder);
    if (linked.isEmpty()) {
        const QString path = ScenarioFolder::availableURL(ScenarioFolder::fileName(record->local.name()), *folder);
        Files::writeNew(path, content);
        noteWritten(workspace, identity.id, record->local);
        return FolderFile{path, std::nullopt};
    }
    return FolderFile{linked.first(), refresh(linked.first(), *record, workspace, content)};
}

std::optional<SiteSyncRecord> SiteDocumentOpener::refresh(const QString &path, const SiteSyncRecord &record,
                                                          SiteSyncWorkspace &workspace, const QByteArray &content)
{
    const auto bytes = Result<QByteArray>::of([&] { return Files::read(path); });
    if (!bytes || bytes.value() == content)
        return std::nullopt;
    const auto held = Result<ScenarioDocument>::of([&] { return ScenarioDocument::fromData(bytes.value(), path); });
    if (!held || held->scenario == record.local)
        return std::nullopt; // Opening what cannot be read will say why; nothing in it is overwritten.
    // A copy first, so that the teacher's edits are safe before the file is overwritten. Once they are, the file
    // merely lacks the record's content: should the write fail, the next attempt makes no second copy.
    const std::optional<SiteSyncRecord> copy = workspace.keepEditsMadeAway(record.id, held->scenario);
    if (copy)
        noteWritten(workspace, record.id, held->scenario);
    Files::writeAtomically(path, content);
    noteWritten(workspace, record.id, record.local);
    return copy;
}
