/*
 * Runs a tool in a folder of its own and ties both to a handle. `prepare` makes the folder and
 * sets up the process, the caller starts it, and dropping the handle leads to `release`, after
 * which the object deletes itself once the tool has ended. The application object is the parent,
 * so it destroys a process that is still there when it quits.
 */
#include "platform/ChildProcess.h"

#include "core/UserError.h"
#include "core/Uuid.h"

#include <QCoreApplication>
#include <QDir>

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

using namespace std::chrono_literals;

namespace {

constexpr auto gracePeriod = 2s;
constexpr int quittingGraceMilliseconds = 500;

}

ChildProcess::Handle ChildProcess::prepare(const ToolCommand &command, const QString &folderPrefix)
{
    const QString folder = QDir::temp().absoluteFilePath(folderPrefix + Uuid::fresh());
    if (!QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw UserError("Impossible de créer un dossier de travail dans « " + QDir::tempPath() + " ».");
    return Handle(new ChildProcess(command, folder));
}

ChildProcess::ChildProcess(const ToolCommand &command, const QString &folder)
    : QProcess(QCoreApplication::instance())
    , m_serviceName(command.serviceName)
{
    setProgram(command.executable);
    setArguments(command.arguments);
    setProcessEnvironment(command.environment);
    setWorkingDirectory(folder);
    setStandardErrorFile(nullDevice());
    // This runs in the child before the tool's program is loaded, so the descriptor must be set
    // before `start`. The kernel sends the signal when the thread that started the tool ends, so
    // that thread has to last as long as the tool.
    setChildProcessModifier([this] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (m_outputDescriptor >= 0)
            ::dup2(m_outputDescriptor, STDOUT_FILENO);
    });
    m_grace.callOnTimeout(this, &QProcess::kill);
}

/// The tool is still running only when the application quits, and its windows are gone by then.
ChildProcess::~ChildProcess()
{
    // The waits below change the state, which must not reach any slot during destruction.
    blockSignals(true);
    if (isRunning()) {
        terminate();
        if (!waitForFinished(quittingGraceMilliseconds)) {
            kill();
            waitForFinished(quittingGraceMilliseconds);
        }
    }
    QDir(workingDirectory()).removeRecursively();
}

/// Only the tool is signalled, not its process group: that may hold the browser which it opened for a sign-in.
void ChildProcess::stop()
{
    // Restarting the timer at each call would keep putting off the kill.
    if (!isRunning() || m_grace.isActive())
        return;
    terminate();
    m_grace.start(gracePeriod);
}

QString ChildProcess::launchFailureMessage() const
{
    return "Impossible de lancer " + m_serviceName + ". Vérifiez son installation.";
}

QString ChildProcess::timeoutMessage() const
{
    return m_serviceName + " met trop de temps à répondre. Réessayez.";
}

void ChildProcess::release()
{
    stop();
    closeWriteChannel();
    connect(this, &QProcess::stateChanged, this, &ChildProcess::disposeIfEnded);
    // A tool that never started or has already ended changes state no more, so it is handled here.
    disposeIfEnded();
}

void ChildProcess::disposeIfEnded()
{
    if (isRunning())
        return;
    QDir(workingDirectory()).removeRecursively();
    // This may run inside the process's own signal, so the deletion waits for the event loop.
    deleteLater();
}
