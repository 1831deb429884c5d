/*
 * Reads, writes and moves a scenario's file while remembering the bytes last exchanged with it.
 * Those bytes are compared with the disk before a save, so another program's change is noticed
 * rather than overwritten. A save in another thread runs the function from saving, which works on
 * copies, and its Written result must then come back through take to update the remembered bytes.
 */
#include "document/DocumentFile.h"

#include "core/Files.h"
#include "core/UserError.h"
#include "document/ScenarioFolder.h"
#include "model/ScenarioError.h"

#include <QDir>

namespace {

// Works on the text alone: symbolic links are kept and the file need not exist.
QString standardized(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

}

DocumentFile::DocumentFile(const QString &path)
    : m_path(standardized(path))
{
}

QString DocumentFile::name() const
{
    return QFileInfo(m_path).fileName();
}

bool DocumentFile::isAt(const QString &path) const
{
    // The canonical path is empty for a file that does not exist, and the cleaned paths are then
    // compared instead.
    const QString target = QFileInfo(path).canonicalFilePath();
    return target.isEmpty() ? standardized(path) == m_path : target == QFileInfo(m_path).canonicalFilePath();
}

DocumentFile::State DocumentFile::stateOf(const QString &path, const QByteArray &knownBytes)
{
    if (!QFileInfo::exists(path))
        return State::Missing;
    return Files::holds(path, knownBytes) ? State::Unchanged : State::Changed;
}

ScenarioDocument DocumentFile::read()
{
    if (const QFileInfo entry(m_path); entry.exists() && !entry.isFile())
        throw ScenarioError::invalid("Impossible de lire ce document.");
    const QByteArray bytes = Scenario::readFile(m_path);
    ScenarioDocument document = ScenarioDocument::fromData(bytes, name());
    // Kept only once the bytes have been parsed, so a failed read leaves the former ones.
    m_knownBytes = bytes;
    return document;
}

void DocumentFile::write(const ScenarioDocument &document)
{
    take(writeTo(m_path, document));
}

DocumentFile::Written DocumentFile::writeTo(const QString &path, const ScenarioDocument &document)
{
    Written written;
    try {
        // Checked before the bytes are made, so a refusal leaves them null and cannot count as
        // landed.
        if (!ScenarioFolder::isJSON(path))
            throw ScenarioError::invalid(
                "Enregistrez le scénario importé au format JSON avec Fichier → Enregistrer sous.");
        written.bytes = document.data();
        Files::writeAtomically(path, written.bytes);
        written.landed = true;
    } catch (const UserError &) {
        written.failure = std::current_exception();
        // A write can fail after the new bytes took the file's name, while it waits for the disk: they are ours, and
        // not another program's change.
        written.landed = !written.bytes.isNull() && QFileInfo(path).isFile() && Files::holds(path, written.bytes);
    }
    return written;
}

void DocumentFile::take(const Written &written)
{
    // Comes before the rethrow: after a write that landed and yet failed, the next save must
    // recognise the file as ours.
    if (written.landed)
        m_knownBytes = written.bytes;
    if (written.failure)
        std::rethrow_exception(written.failure);
}

std::function<DocumentFile::Saved()> DocumentFile::saving(const ScenarioDocument &document,
                                                          const ScenarioDocument &saved) const
{
    // Copies the path and the bytes at the moment of the call. A write made between this call and
    // the run would therefore appear as a change.
    return [path = m_path, knownBytes = m_knownBytes, document, saved] {
        Saved result;
        try {
            result.state = stateOf(path, knownBytes);
        } catch (const UserError &) {
            result.failure = std::current_exception();
            return result;
        }
        if (result.state == State::Unchanged && !document.savesAs(saved))
            result.written = writeTo(path, document);
        return result;
    };
}

void DocumentFile::move(const QString &path)
{
    // The path changes only after the move succeeds. The known bytes stay valid, as the content is
    // the same.
    Files::move(m_path, path);
    m_path = standardized(path);
}
