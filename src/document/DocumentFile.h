#pragma once

#include "document/ScenarioDocument.h"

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

    /// Compares bytes rather than dates, which copies and coarse file systems make unreliable.
    [[nodiscard]] State state() const;

    [[nodiscard]] ScenarioDocument read();

    /// Replaces whatever is there, atomically. Only a JSON file can be written.
    void write(const ScenarioDocument &document);

    void move(const QString &path);

private:
    QString m_path;
    QByteArray m_knownBytes;
};
