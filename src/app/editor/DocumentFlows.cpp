/*
 * Carries out what a window does with its document's file, from the first save to the close. Edits
 * still held by a field are committed before the document is saved, and operations that can throw
 * run through reportingFailure, which turns a user error into the window's message. Choosers and
 * alerts answer later, so what must follow them travels as a callback, copied into the closure.
 * The title after which the file is named is remembered apart from the current one, for the
 * renaming to compare.
 */
#include "app/editor/DocumentFlows.h"

#include "app/Windows.h"
#include "core/UserError.h"
#include "document/views/ScenarioChoosers.h"
#include "model/ScenarioBindings.h"
#include "ui/Alert.h"

using namespace std::chrono_literals;

namespace {

// Counted from the last change of the title: each change restarts the timer, so the file is not
// renamed at every keystroke.
constexpr auto renameDelay = 2s;

}

DocumentFlows::DocumentFlows(OpenDocument &document, const AppContext &app, QWidget *window)
    : m_document(document)
    , m_app(app)
    , m_window(window)
    , m_fileTitle(document.scenario().get().name())
{
    m_renameTimer.setSingleShot(true);
    m_renameTimer.callOnTimeout(this, &DocumentFlows::renameFileAfterTitle);
    ScenarioBindings::name(document.scenario()).observe(this, [this](const QString &) {
        m_renameTimer.start(renameDelay);
    });
}

void DocumentFlows::showMessage(const QString &message)
{
    if (m_message)
        m_message->close();
    m_message = Alert::inform(m_window, "Trevalune", message);
}

void DocumentFlows::adoptIntoFolder()
{
    // Set before the folder is asked for, so this runs once per window: a second call does
    // nothing, even if no folder was chosen.
    if (std::exchange(m_adopted, true))
        return;
    // From the reading of the content to the close nothing waits, so no edit can fall between the two windows.
    ScenarioFolder::require(m_window, m_app.preferences, [this](const std::optional<QString> &folder) {
        if (!folder)
            return;
        reportingFailure([&] {
            using ScenarioFolder::Start;
            const ScenarioDocument content = m_document.content().get();
            const Start start = content.startWithAI ? Start::Assistant : Start::Editor;
            // The new document opens before the old one closes. If adding or opening fails, the
            // close is not reached and this window keeps its content.
            m_app.documents.open(ScenarioFolder::add(content.scenario, start, *folder));
            m_app.documents.close(m_document);
        });
    });
}

void DocumentFlows::save()
{
    if (!m_document.file())
        return saveAs();
    // Writing to a file of another format is refused, with the advice that the teacher needs.
    if (!m_document.savesAutomatically())
        return overwrite();
    Windows::commitPendingEdit();
    m_document.autosave();
    // Autosave leaves its failure in the document's problem, which has to be read to tell the
    // teacher.
    if (m_document.problem())
        showMessage(m_document.problem()->message);
}

void DocumentFlows::saveAs(const std::function<void()> &saved)
{
    Windows::commitPendingEdit();
    ScenarioChoosers::saveAs(m_window, m_document, m_app.preferences, [this, saved](const QString &path) {
        reportingFailure([&] {
            m_app.documents.saveAs(m_document, path);
            // The chosen file now stands for the current title, and later renames start from it.
            m_fileTitle = m_document.scenario().get().name();
            // Reached only once the file is written, which is what lets a close depend on it.
            if (saved)
                saved();
        });
    });
}

void DocumentFlows::overwrite()
{
    reportingFailure([this] { m_document.saveAs(m_document.file()->path()); });
}

void DocumentFlows::reload()
{
    reportingFailure([this] { m_document.reload(); });
}

void DocumentFlows::close(const std::function<void()> &closed)
{
    const auto finish = [this, closed] {
        m_app.documents.close(m_document);
        if (closed)
            closed();
    };
    // The order matters: the commit puts the last edit in the document, autosave tries to write
    // it, and only then does hasUnsavedWork tell what would be lost.
    Windows::commitPendingEdit();
    m_document.autosave();
    if (m_document.hasUnsavedWork())
        askBeforeClosing(finish);
    else
        finish();
}

void DocumentFlows::renameFileAfterTitle()
{
    const auto &problem = m_document.problem();
    // There is nothing to rename before the first save, or when the file has gone missing.
    if (!m_document.file() || (problem && problem->kind == SaveProblem::Kind::Missing))
        return;
    const QString title = m_document.scenario().get().name();
    if (const auto path = ScenarioFolder::renamedURL(m_document.file()->path(), m_fileTitle, title)) {
        reportingFailure([&] {
            m_document.move(*path);
            // Updated only after the move succeeds. After a failure the old title stays, and still
            // matches the name on disk at the next attempt.
            m_fileTitle = title;
        });
    }
}

// When another sheet is already open it is brought into view instead, and neither the question nor
// the close takes place.
void DocumentFlows::askBeforeClosing(const std::function<void()> &finish)
{
    Windows::bringToFront(m_window);
    if (Windows::sheetOf(m_window))
        return;
    const QString reason = m_document.problem() ? m_document.problem()->message + ' ' : QString();
    auto *alert = new Alert("Enregistrer «\u00A0" + m_document.displayName() + "\u00A0» avant de fermer\u00A0?",
                            reason + "Vos modifications seront perdues si vous ne les enregistrez pas.", m_window);
    alert->addButton("Ne pas enregistrer", StudioButton::Look::Bordered, finish);
    alert->addCancelButton();
    // The close is handed on as what follows the saving, so a failure or a cancelled choice leaves
    // the document open.
    alert->addButton("Enregistrer sous…", StudioButton::Look::Prominent, [this, finish] { saveAs(finish); });
    alert->open();
}

// Only a UserError becomes a message; any other exception passes through.
void DocumentFlows::reportingFailure(const std::function<void()> &action)
{
    try {
        action();
    } catch (const UserError &error) {
        showMessage(error.message());
    }
}
