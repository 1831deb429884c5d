/*
 * Runs small shell scripts as tools and checks what they receive, what comes back and what remains
 * afterwards. A tool that ends with an error status still gives a result; failing to start,
 * overrunning a limit and being cancelled are errors. However a run ends, neither its process nor
 * its private folder should outlive it.
 */
#include "platform/NativeProcessRun.h"

#include "support/Awaiting.h"
#include "support/ScratchFolder.h"
#include "support/StandInTool.h"
#include "support/Testing.h"

#include <QDir>

using namespace std::chrono_literals;

namespace {

// The hour keeps the time limit out of the tests that are about something else.
QCoro::Task<NativeProcessResult> run(const StandInTool &tool, const std::stop_token &stop = {})
{
    return NativeProcessRun::run(tool.command(), {}, 1h, stop);
}

void expectGone(const StandInTool::Run &run)
{
    EXPECT_FALSE(run.isAlive());
    EXPECT_FALSE(QFile::exists(run.folder));
}

}

TEST(NativeProcessRun, GivesTheToolItsArgumentsItsInputAndAPrivateFolder)
{
    // Lists the modes of the folder and its two files, then copies the input. The noise goes to
    // the error stream and must not turn up in the output.
    const StandInTool tool("tool", "stat -c '%n %a' . input output; cat; echo noise >&2; exit 3");
    // An empty argument, spaces, a variable and a wildcard have to arrive untouched, which they
    // wouldn't if a shell read the command line.
    const QStringList arguments = {"", "é $HOME; *", "--flag"};
    const NativeProcessResult result = resultOf(NativeProcessRun::run(tool.command(arguments), "leçon", 1h));
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.output, ". 700\ninput 600\noutput 600\nleçon");

    const StandInTool::Run noted = tool.runs().at(0);
    EXPECT_EQ(noted.arguments, arguments);
    EXPECT_EQ(noted.environment.keys(), QStringList("PATH"));
    EXPECT_TRUE(noted.folder.contains("/Trevalune-AI-"));
    expectGone(noted);
}

TEST(NativeProcessRun, DoesNotTakeACrashForASuccess)
{
    // The shell kills itself with a signal, so there is no exit code of its own to report; the
    // status must still differ from zero.
    const StandInTool tool("tool", "kill -KILL $$");
    EXPECT_NE(resultOf(run(tool)).status, 0);
}

TEST(NativeProcessRun, BoundsTheOutput)
{
    const StandInTool tool("tool", "head -c $1 /dev/zero");
    // The limit is inclusive: 20,000,000 bytes pass and one more fails.
    EXPECT_EQ(resultOf(NativeProcessRun::run(tool.command({"20000000"}), {}, 1h)).output.size(), 20'000'000);
    EXPECT_EQ(failureOf(NativeProcessRun::run(tool.command({"20000001"}), {}, 1h)),
              "La réponse de Outil est trop volumineuse.");
}

TEST(NativeProcessRun, NamesAToolThatCannotStart)
{
    const StandInTool tool("tool", "");
    // Takes away the right to execute, so the file exists but can't be started.
    QFile::setPermissions(tool.path(), QFile::ReadOwner);
    EXPECT_EQ(failureOf(run(tool)), "Impossible de lancer Outil. Vérifiez son installation.");
}

TEST(NativeProcessRun, ReportsAToolThatOverrunsItsTime)
{
    const ToolCommand command{"Outil", "/bin/sleep", {"600"}};
    EXPECT_EQ(failureOf(NativeProcessRun::run(command, {}, 20ms)), "Outil met trop de temps à répondre. Réessayez.");
}

TEST(NativeProcessRun, KillsAToolThatOverrunsItsTimeAndIgnoresTheRequestToEnd)
{
    const StandInTool tool("tool", "trap '' TERM; hang");
    // One second of allowed time plus at least 1.5 seconds between the request to end and the
    // kill. Expiry shows that the tool wasn't killed earlier.
    const QDeadlineTimer grace(2500ms);
    EXPECT_EQ(failureOf(NativeProcessRun::run(tool.command(), {}, 1s)),
              "Outil met trop de temps à répondre. Réessayez.");
    EXPECT_TRUE(grace.hasExpired());
    expectGone(tool.runs().at(0));
}

TEST(NativeProcessRun, KillsACancelledToolThatIgnoresTheRequestToEnd)
{
    const StandInTool tool("tool", "trap '' TERM; hang");
    std::stop_source source;
    auto running = run(tool, source.get_token());
    // The trap has to be in place before the cancellation, or the request to end would stop the
    // tool and the kill would go untested.
    tool.awaitHanging();
    const QDeadlineTimer grace(1500ms);
    source.request_stop();
    EXPECT_EQ(failureOf(std::move(running)), "cancelled");
    EXPECT_TRUE(grace.hasExpired());
    expectGone(tool.runs().at(0));

    // A token that is already stopped must prevent the start: the tool has still run only once.
    EXPECT_EQ(failureOf(run(tool, source.get_token())), "cancelled");
    EXPECT_EQ(tool.runs().size(), 1);
}

TEST(NativeProcessRun, LeavesNoToolBehindWhenTheApplicationQuitsOrIsKilled)
{
    for (const bool isKilled : {false, true}) {
        const StandInTool tool("tool", "trap '' TERM; hang");
        const ScratchFolder temporary;
        QProcess host;
        // Its own temporary directory makes anything the host leaves behind visible.
        host.start("env",
                   {"TMPDIR=" + temporary.path(), QCoreApplication::applicationDirPath() + "/tool_host", tool.path()});
        tool.awaitHanging();
        if (isKilled)
            host.kill();
        else
            host.closeWriteChannel();
        ASSERT_TRUE(host.waitForFinished());
        // The tool ignores the request to end, so in both cases it has to be killed, even when the
        // host is no longer there to do it.
        runUntil([&] { return !tool.runs().at(0).isAlive(); });
        // A killed host gets no chance to clean up, so only an orderly end has to leave the
        // directory empty.
        EXPECT_TRUE(isKilled || temporary.entries().isEmpty());
    }
}
