#include "document/OpenDocument.h"

#include "core/UserError.h"
#include "core/Uuid.h"
#include "document/ScenarioFolder.h"
#include "model/ScenarioMerge.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

using namespace std::chrono_literals;

namespace {

/// Saving waits for a pause in the typing, but no longer than the deadline, at which a failure is also tried again.
constexpr auto autosavePause = 500ms;
constexpr auto autosaveDeadline = 4s;

SaveProblem fileProblem(SaveProblem::Kind kind, const DocumentFile &file, const char *event)
{
    return {kind, "Le fichier «\u00A0" + file.name() + "\u00A0» " + event};
}

}

OpenDocument::OpenDocument(const ScenarioDocument &content)
    : m_content(content)
    , m_saved(content)
    , m_history(this->content().part(&ScenarioDocument::scenario,
                                     [](ScenarioDocument &whole, const Scenario &part) { whole.scenario = part; }),
                [this](const Scenario &scenario) { return allows(scenario); })
{
    m_pause.setInterval(autosavePause);
    m_deadline.setInterval(autosaveDeadline);
    for (QTimer *timer : {&m_pause, &m_deadline})
        timer->callOnTimeout(this, [this] { autosave(Wait::Background); });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &OpenDocument::scheduleAutosave);
    connect(&m_written, &QFutureWatcherBase::finished, this, &OpenDocument::takeWritten);
}

OpenDocument::OpenDocument(DocumentFile file)
    : OpenDocument(file.read())
{
    m_file = std::move(file);
    watchFile();
}

OpenDocument::~OpenDocument()
{
    // Nobody is left to be told how it went.
    if (m_writing)
        m_written.waitForFinished();
}

Binding<Scenario> OpenDocument::scenario()
{
    return {[this] { return m_content.scenario; }, [this](const Scenario &scenario) { m_history.replace(scenario); },
            this};
}

Binding<ScenarioDocument> OpenDocument::content()
{
    return {[this] { return m_content; }, [this](const ScenarioDocument &content) { setContent(content); }, this};
}

void OpenDocument::setReadOnly(bool readOnly)
{
    if (std::exchange(m_readOnly, readOnly) != readOnly)
        emit changed();
}

QString OpenDocument::displayName() const
{
    if (!m_file)
        return Scenario::untitled;
    if (!savesAutomatically())
        return m_file->name();
    const QString baseName = QFileInfo(m_file->path()).completeBaseName();
    const std::optional<SyncDocumentIdentity> &identity = m_content.syncIdentity;
    if (identity && baseName.compare(Uuid::text(identity->id), Qt::CaseInsensitive) == 0) {
        const QString title = m_content.scenario.name().trimmed();
        return title.isEmpty() ? Scenario::untitled : title;
    }
    return baseName;
}

bool OpenDocument::savesAutomatically() const
{
    return m_file && ScenarioFolder::isJSON(m_file->path());
}

void OpenDocument::autosave()
{
    autosave(Wait::Done);
}

/// A save after a pause reads the file back and writes it in the background: on a long text, either on the main
/// thread would hold up the typing. Whoever asks for a save, or changes the file, waits for it.
void OpenDocument::autosave(Wait wait)
{
    m_pause.stop();
    m_deadline.stop();
    finishWriting();
    if (!savesAutomatically())
        return;
    watchFile();
    std::function<DocumentFile::Saved()> saving = m_file->saving(m_content, m_saved);
    if (wait == Wait::Done) {
        take(saving(), m_content);
        return;
    }
    m_writing = Writing{m_content, m_revision};
    m_written.setFuture(QtConcurrent::run(std::move(saving)));
}

void OpenDocument::finishWriting()
{
    if (!m_writing)
        return;
    m_written.waitForFinished();
    takeWritten();
}

void OpenDocument::takeWritten()
{
    if (!m_writing)
        return;
    const Writing writing = *std::exchange(m_writing, std::nullopt);
    const bool editedMeanwhile = m_revision != writing.revision;
    const DocumentFile::Saved saved = m_written.future().result();
    take(saved, writing.content);
    // Edits made while it wrote wait for their own pause, and so does another try of a write that failed.
    if (editedMeanwhile || (saved.written && saved.written->failure))
        scheduleAutosave();
}

void OpenDocument::take(const DocumentFile::Saved &saved, const ScenarioDocument &content)
{
    try {
        setProblem(reconcileWithFile(saved, content));
    } catch (const UserError &error) {
        setProblem(SaveProblem{SaveProblem::Kind::Failed, error.message()});
    }
    if (m_problem)
        m_deadline.start();
}

void OpenDocument::saveAs(const QString &path)
{
    finishWriting();
    DocumentFile file(path);
    file.write(m_content);
    m_file = std::move(file);
    m_saved = m_content;
    m_problem.reset();
    watchFile();
    emit pathChanged();
    emit changed();
}

void OpenDocument::reload()
{
    finishWriting();
    m_saved = m_file.value().read();
    m_history.replace(m_saved.scenario);
    showSaved();
    setProblem(std::nullopt);
}

void OpenDocument::move(const QString &path)
{
    finishWriting();
    m_file.value().move(path);
    watchFile();
    emit pathChanged();
    emit changed();
}

void OpenDocument::close()
{
    finishWriting();
    m_file.reset();
}

bool OpenDocument::allows(const Scenario &scenario) const
{
    using ScenarioMerge::withoutViewState;
    return !m_readOnly || withoutViewState(scenario) == withoutViewState(m_content.scenario);
}

void OpenDocument::setContent(const ScenarioDocument &content)
{
    if (content == m_content)
        return;
    m_content = content;
    ++m_revision;
    scheduleAutosave();
    emit changed();
}

void OpenDocument::scheduleAutosave()
{
    m_pause.start();
    if (!m_deadline.isActive())
        m_deadline.start();
}

std::optional<SaveProblem> OpenDocument::reconcileWithFile(const DocumentFile::Saved &saved,
                                                           const ScenarioDocument &content)
{
    if (saved.failure)
        std::rethrow_exception(saved.failure);
    if (saved.state == DocumentFile::State::Missing)
        return fileProblem(SaveProblem::Kind::Missing, *m_file, "a été déplacé, renommé ou supprimé.");
    if (saved.state == DocumentFile::State::Changed && !followFile())
        return fileProblem(SaveProblem::Kind::ChangedOutside, *m_file, "a été modifié par une autre application.");
    if (saved.written) {
        m_file->take(*saved.written);
        m_saved = content;
    }
    return std::nullopt;
}

/// Takes in another program's version, provided that it can be read and that no edit would be lost.
bool OpenDocument::followFile()
{
    if (isModified())
        return false;
    try {
        m_saved = m_file->read();
    } catch (const UserError &) {
        return false;
    }
    showSaved();
    return true;
}

void OpenDocument::showSaved()
{
    m_saved.startWithAI = m_content.startWithAI;
    setContent(m_saved);
}

void OpenDocument::setProblem(const std::optional<SaveProblem> &problem)
{
    if (std::exchange(m_problem, problem) != problem)
        emit changed();
}

/// A watch stays with the file that it began on, and every atomic write, ours too, puts another in its place.
void OpenDocument::watchFile()
{
    for (const QString &watched : m_watcher.files())
        m_watcher.removePath(watched);
    if (savesAutomatically() && QFileInfo(m_file->path()).isReadable())
        m_watcher.addPath(m_file->path());
}
