#pragma once

#include "core/JSONValue.h"
#include "platform/ChildProcess.h"

/// A real command-line tool, installed in the test's home folder until it goes: a Bash script that notes how it
/// was run. Beside `$1`…, the script may use:
///   listen        notes the whole input
///   hear          notes the next line of input, or exits at its end
///   say TEXT      writes a line
///   reply RESULT  hears a JSON-RPC call and answers it
///   hang          waits to be stopped, without leaving any process behind
class StandInTool
{
public:
    struct Run
    {
        /// The lines of the input, parsed.
        [[nodiscard]] JSONArray messages() const;
        [[nodiscard]] bool isAlive() const;

        /// Waits until the process and its working folder are gone.
        void awaitEnd() const;

        QStringList arguments;
        QProcessEnvironment environment;
        QString folder;
        QByteArray input;
        int processID = 0;
    };

    StandInTool(const QString &name, const QByteArray &script);
    Q_DISABLE_COPY_MOVE(StandInTool)
    ~StandInTool();

    /// The beginning of an agent's script: it lets a session be opened, and describes it so.
    [[nodiscard]] static QByteArray agentOpening(const QByteArray &session);

    [[nodiscard]] const QString &path() const { return m_path; }

    /// Runs it under the name "Outil".
    [[nodiscard]] ToolCommand command(const QStringList &arguments = {}) const;

    [[nodiscard]] QList<Run> runs() const;

    /// Waits until the script has come to `hang`.
    void awaitHanging() const;

private:
    QString m_path;
    QString m_notes;
};
