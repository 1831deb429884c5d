#pragma once

#include "document/DocumentFile.h"
#include "document/DocumentUndo.h"

#include <QFileSystemWatcher>
#include <QFutureWatcher>
#include <QTimer>

/// Why a document's file does not hold what its window shows.
struct SaveProblem
{
    enum class Kind { Failed, ChangedOutside, Missing };

    Kind kind;
    QString message;

    bool operator==(const SaveProblem &) const = default;
};

/// A document while it is open: its content, its undo history and its file, which it keeps up to date.
/// It says `changed` for its content, its read-only flag, its file and its save problem alike.
class OpenDocument : public ChangeNotifier
{
    Q_OBJECT

public:
    /// An untitled document.
    explicit OpenDocument(const ScenarioDocument &content);

    /// Reads the file. Throws a `UserError`.
    explicit OpenDocument(DocumentFile file);
    /// Waits for a save under way.
    ~OpenDocument() override;

    /// What every edit is written through: each write obeys the read-only rule and is one undo step.
    [[nodiscard]] Binding<Scenario> scenario();

    /// For what is no edit, such as a synced version: writes are saved, always allowed and never undone.
    [[nodiscard]] Binding<ScenarioDocument> content();

    [[nodiscard]] DocumentUndo &history() { return m_history; }

    /// A viewer's copy of a shared scenario: only its view state can be edited.
    [[nodiscard]] bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);

    /// Nothing while the document is untitled.
    [[nodiscard]] const std::optional<DocumentFile> &file() const { return m_file; }

    /// The file's name, without the extension that every saved scenario has. A synced scenario's working
    /// document, named after its record, goes by the scenario's title instead.
    [[nodiscard]] QString displayName() const;

    /// False for an untitled document and for one read from another format than JSON.
    [[nodiscard]] bool savesAutomatically() const;

    /// Whether closing now would lose something.
    [[nodiscard]] bool hasUnsavedWork() const { return isModified() || m_problem; }
    [[nodiscard]] const std::optional<SaveProblem> &problem() const { return m_problem; }

    /// Does now what happens by itself shortly after any change: saves the edits, or takes in what another
    /// program wrote. When there are both, or on failure, it touches nothing and keeps a `problem`.
    void autosave();

    /// The teacher's own decisions. Each throws a `UserError`, and then has changed nothing.
    void saveAs(const QString &path);
    void reload(); ///< The file's version wins, as a step that can be undone.
    void move(const QString &path);

    /// Lets go of the file: nothing is written from now on.
    void close();

signals:
    void pathChanged();

private:
    /// Exact, but it may read a long text through: at a pause, the save's thread compares instead, and `m_revision`
    /// tells the edits made while it ran.
    [[nodiscard]] bool isModified() const { return !m_content.savesAs(m_saved); }
    [[nodiscard]] bool allows(const Scenario &scenario) const;
    void setContent(const ScenarioDocument &content);
    void scheduleAutosave();
    enum class Wait { Done, Background };
    void autosave(Wait wait);
    void finishWriting();
    void takeWritten();
    void take(const DocumentFile::Saved &saved, const ScenarioDocument &content);
    [[nodiscard]] std::optional<SaveProblem> reconcileWithFile(const DocumentFile::Saved &saved,
                                                               const ScenarioDocument &content);
    [[nodiscard]] bool followFile();
    void showSaved();
    void setProblem(const std::optional<SaveProblem> &problem);
    void watchFile();

    ScenarioDocument m_content;
    quint64 m_revision = 0;   ///< Counts the changes of `m_content`.
    ScenarioDocument m_saved; ///< What the file holds, or what an untitled document began as.
    DocumentUndo m_history;
    bool m_readOnly = false;

    std::optional<DocumentFile> m_file;
    std::optional<SaveProblem> m_problem;
    QFileSystemWatcher m_watcher;
    QTimer m_pause;
    QTimer m_deadline;
    /// A save that waited for a pause reads the file back and writes it in another thread, from a copy of the content.
    struct Writing
    {
        ScenarioDocument content;
        quint64 revision = 0;
    };
    QFutureWatcher<DocumentFile::Saved> m_written;
    std::optional<Writing> m_writing;
};
