#pragma once

#include <QProcess>
#include <QTimer>

#include <memory>

/// What to run. The arguments go through no shell, and the child sees no variable but these.
struct ToolCommand
{
    /// The tool's name in messages.
    QString serviceName;
    QString executable;
    QStringList arguments;
    QProcessEnvironment environment;
};

/// A tool that works in a private temporary folder, its standard error discarded. Dropping the handle stops it
/// without waiting, and the folder goes once it has ended. It never outlives the application, even one that is killed.
class ChildProcess : public QProcess
{
public:
    struct Release
    {
        void operator()(ChildProcess *process) const { process->release(); }
    };
    using Handle = std::unique_ptr<ChildProcess, Release>;

    /// Makes the folder, or throws a `UserError`. The caller sets up the channels, then calls `start`.
    [[nodiscard]] static Handle prepare(const ToolCommand &command, const QString &folderPrefix);

    ~ChildProcess() override;

    /// Gives the child this descriptor as its standard output.
    void setOutputDescriptor(int descriptor) { m_outputDescriptor = descriptor; }

    /// Asks the tool to end, and kills it if it has not two seconds later.
    void stop();

    [[nodiscard]] bool isRunning() const { return state() != NotRunning; }

    [[nodiscard]] QString launchFailureMessage() const;
    [[nodiscard]] QString timeoutMessage() const;

private:
    ChildProcess(const ToolCommand &command, const QString &folder);

    void release();
    void disposeIfEnded();

    QString m_serviceName;
    QTimer m_grace;
    int m_outputDescriptor = -1;
};
