#pragma once

#include "document/ScenarioDocument.h"

#include <exception>
#include <functional>

/// A document's file, with the bytes that we last read from it or wrote to it, by which the work of
/// another program is told from our own. Every failure is a `UserError` and changes nothing.
class DocumentFile
{
public:
    enum class State { Unchanged, Changed, Missing };

    /// Touches nothing on disk.
    explicit DocumentFile(const QString &path);

    /// Absolute and clean.
    [[nodiscard]] const QString &path() const { return m_path; }
    [[nodiscard]] QString name() const;

    /// True for any path that leads to this file, through symbolic links or not.
    [[nodiscard]] bool isAt(const QString &path) const;

    [[nodiscard]] ScenarioDocument read();

    /// Replaces whatever is there, atomically. Only a JSON file can be written.
    void write(const ScenarioDocument &document);

    /// What a write did, which can be learnt in another thread than the one that takes it in.
    struct Written
    {
        QByteArray bytes;
        bool landed = false; ///< The file holds the bytes, even after a failure.
        std::exception_ptr failure;
    };

    /// Ends a write of `saving` as `write` does, in the thread of this object: throws its failure.
    void take(const Written &written);

    /// What a save found of the file, and what it wrote.
    struct Saved
    {
        State state = State::Unchanged;
        std::optional<Written> written; ///< Nothing unless the file was unchanged and the document had edits.
        std::exception_ptr failure;     ///< Of reading the file back, which then wrote nothing.
    };

    /// Writes as `write` does, unless another program changed the file or `document` would be saved as `saved` is.
    /// The file is told changed by its bytes rather than its dates, which copies and coarse file systems make
    /// unreliable. Made for another thread, in which a long document is both read back and written: the work keeps
    /// what it needs of this object and touches nothing of it.
    [[nodiscard]] std::function<Saved()> saving(const ScenarioDocument &document, const ScenarioDocument &saved) const;

    void move(const QString &path);

private:
    [[nodiscard]] static State stateOf(const QString &path, const QByteArray &knownBytes);
    /// The work of `write` that touches nothing of this object, which `saving` does in another thread.
    [[nodiscard]] static Written writeTo(const QString &path, const ScenarioDocument &document);

    QString m_path;
    QByteArray m_knownBytes;
};
