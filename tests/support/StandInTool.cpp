/*
 * Installs a Bash script as a command in the home folder and reads back what each run of it noted.
 * The constructor joins the preamble and the caller's script into one executable; every run then
 * makes its own numbered folder beside it, which `runs` turns into values. Script and test share
 * nothing but these files and the process number, so the waits look at the file system and at
 * `/proc`.
 */
#include "support/StandInTool.h"

#include "core/Files.h"
#include "core/JSON.h"
#include "support/Awaiting.h"

#include <QDir>

namespace {

/// Files are made by the shell itself: a child of it could outlive it, and write among the next tool's notes.
constexpr auto preamble = R"(#!/bin/bash
run=$0.notes/$(ls "$0.notes" | wc -l)
mkdir "$run"
for argument; do printf '%s\0' "$argument"; done >"$run/arguments"
cat /proc/$$/environ >"$run/environment"
printf %s "$PWD" >"$run/folder"
printf %s $$ >"$run/process"
: >"$run/input"
listen() { cat >>"$run/input"; }
hear() { IFS= read -r line || exit; printf '%s\n' "$line" >>"$run/input"; }
say() { printf '%s\n' "$1"; }
reply() { hear; say "{\"jsonrpc\":\"2.0\",\"id\":$((++calls)),\"result\":$1}"; }
hang() { : >"$0.notes/.hanging"; exec sleep 600; }
)";

QStringList fields(const QString &path)
{
    QStringList result = QString::fromUtf8(Files::read(path)).split(QChar::Null);
    // Each entry ends with a null, so the split leaves an empty tail: "a\0b\0" gives "a", "b" and
    // "". An empty file gives that tail alone, hence an empty list.
    result.removeLast();
    return result;
}

}

JSONArray StandInTool::Run::messages() const
{
    JSONArray result;
    for (const QByteArray &line : input.trimmed().split('\n'))
        result.append(JSON::parse(line));
    return result;
}

// `hang` replaces the shell by `exec`, so the number that the preamble noted still names the
// process that waits.
bool StandInTool::Run::isAlive() const
{
    // A process that has ended has no program any more, even while nobody has collected it.
    return QFile::exists("/proc/" + QString::number(processID) + "/exe");
}

void StandInTool::Run::awaitEnd() const
{
    runUntil([this] { return !isAlive() && !QFile::exists(folder); });
}

StandInTool::StandInTool(const QString &name, const QByteArray &script)
    : m_path(QDir::home().filePath(".local/bin/" + name))
    , m_notes(m_path + ".notes")
{
    // This also makes `.local/bin`, so it comes before the script is written. The preamble counts
    // the entries of this folder to number a run.
    QDir().mkpath(m_notes);
    Files::writeNew(m_path, preamble + script + '\n');
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

StandInTool::~StandInTool()
{
    QFile::remove(m_path);
    QDir(m_notes).removeRecursively();
}

// The ids are counted from 1, not read from the calls, so the client must number its first three
// calls 1, 2 and 3. Compacting keeps the session on one line, as `say` needs; it stands between
// single quotes in the shell, so it must hold no apostrophe.
QByteArray StandInTool::agentOpening(const QByteArray &session)
{
    return R"(reply '{"protocolVersion":1,"authMethods":[{"id":"oauth-personal"},{"id":"cached_token"}]}'
              reply '{}'
              reply ')"
           + JSON::compact(JSON::parse(session)) + "'\n";
}

ToolCommand StandInTool::command(const QStringList &arguments) const
{
    QProcessEnvironment environment;
    // The preamble and `hang` find `ls`, `wc`, `mkdir`, `cat` and `sleep` through this path.
    environment.insert("PATH", "/usr/bin:/bin");
    return {"Outil", m_path, arguments, environment};
}

QList<StandInTool::Run> StandInTool::runs() const
{
    QList<Run> result;
    // The folders come sorted by name, which is the order of the runs from "0" to "9"; "10" would
    // come before "2".
    for (const QFileInfo &entry : QDir(m_notes).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir notes(entry.filePath());
        Run run{fields(notes.filePath("arguments")),
                {},
                Files::read(notes.filePath("folder")),
                Files::read(notes.filePath("input")),
                Files::read(notes.filePath("process")).toInt()};
        // Only the first "=" separates: "A=b=c" gives the variable A the value "b=c".
        for (const QString &variable : fields(notes.filePath("environment")))
            run.environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
        result.append(run);
    }
    return result;
}

void StandInTool::awaitHanging() const
{
    // The dot keeps the mark out of the `ls` that numbers the runs. It stays until the tool is
    // destroyed, so later waits return at once.
    runUntil([this] { return QFile::exists(m_notes + "/.hanging"); });
}
