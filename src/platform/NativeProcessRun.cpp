/*
 * Runs a tool whose input and output are files in its working directory, so nothing has to feed or
 * empty a pipe meanwhile. The process is prepared, awaited until it ends, and only then is its
 * output read, up to a limit.
 */
#include "platform/NativeProcessRun.h"

#include "core/Files.h"
#include "core/UserError.h"
#include "platform/Wakeup.h"

#include <QFile>

namespace {

constexpr qint64 outputLimit = 20'000'000;

QString createPrivateFile(const QString &path, const QByteArray &bytes)
{
    Files::writeNew(path, bytes);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

QCoro::Task<> runToEnd(ChildProcess &process, std::chrono::milliseconds timeout, std::stop_token stop)
{
    Wakeup changed;
    bool hasTimedOut = false;
    QTimer timer;
    timer.callOnTimeout([&] {
        // A time-out counts only if the tool still runs and nobody has cancelled. The timer
        // repeats, so the flag keeps its first true value while the process is told to stop again.
        hasTimedOut = hasTimedOut || (process.isRunning() && !stop.stop_requested());
        process.stop();
    });
    QObject::connect(&process, &QProcess::stateChanged, &timer, [&changed] { changed.wake(); });
    timer.start(timeout);
    process.start();

    // If a stop was requested earlier, this constructor calls back at once; the process has been
    // started by then.
    const std::stop_callback onStop(stop, [&process] { process.stop(); });
    while (process.isRunning())
        co_await changed.next();

    // Time-out and cancellation come before the launch failure, so the reason for stopping the
    // tool is what gets reported.
    if (hasTimedOut)
        throw UserError(process.timeoutMessage());
    checkCancellation(stop);
    if (process.error() == QProcess::FailedToStart)
        throw UserError(process.launchFailureMessage());
}

}

QCoro::Task<NativeProcessResult> NativeProcessRun::run(ToolCommand command, QByteArray input,
                                                       std::chrono::milliseconds timeout, std::stop_token stop)
{
    checkCancellation(stop);
    const ChildProcess::Handle process = ChildProcess::prepare(command, "Trevalune-AI-");
    const QString outputPath = createPrivateFile(process->workingDirectory() + "/output", {});
    process->setStandardInputFile(createPrivateFile(process->workingDirectory() + "/input", input));
    process->setStandardOutputFile(outputPath);
    co_await runToEnd(*process, timeout, stop);

    const std::optional<QByteArray> output = Files::readAtMost(outputPath, outputLimit);
    if (!output)
        throw UserError("La réponse de " + command.serviceName + " est trop volumineuse.");
    const bool hasCrashed = process->exitStatus() == QProcess::CrashExit;
    // After a crash, code 0 becomes 1 and 11 stays 11, so a test for zero cannot take it for
    // success.
    co_return NativeProcessResult{hasCrashed ? std::max(1, process->exitCode()) : process->exitCode(), *output};
}
