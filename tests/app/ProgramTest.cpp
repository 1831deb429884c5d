#include "support/DocumentTesting.h"
#include "support/Drive.h"

#include <QProcess>

namespace {

constexpr int patienceMilliseconds = 60'000;

/// The real program, in a process of its own, driven from outside as the desktop would.
struct ProgramTest : testing::Test
{
    void start(QProcess &process, const QStringList &arguments) const
    {
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setWorkingDirectory(folder.path());
        process.start(QCoreApplication::applicationDirPath() + "/trevalune", arguments);
    }

    static void expectQuietExit(QProcess &process)
    {
        ASSERT_TRUE(process.waitForFinished(patienceMilliseconds));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        EXPECT_EQ(process.readAll(), "");
    }

    static QByteArray xdotool(const QStringList &arguments)
    {
        QProcess tool;
        tool.start("xdotool", arguments);
        tool.waitForFinished(patienceMilliseconds);
        return tool.readAllStandardOutput().trimmed();
    }

    /// Asks the X server, because the window manager can call a window active before it has the keyboard.
    void awaitWindow(const QByteArray &title) const
    {
        const QByteArray expected = QByteArray::number(program.processId()) + '\n' + title;
        Drive::await(title, [&] { return xdotool({"getwindowfocus", "getwindowpid", "getwindowname"}) == expected; });
    }

    const ScratchFolder folder;
    const QString plan = folder.write("Plan.json", fileOf(titled("Plan")));
    QProcess program;
};

}

TEST_F(ProgramTest, ASecondLaunchHandsItsFilesToTheFirst)
{
    start(program, {});
    awaitWindow("Trevalune");

    QProcess second;
    start(second, {"Plan.json"});
    expectQuietExit(second);
    awaitWindow("Plan — Trevalune");

    xdotool({"key", "ctrl+q"});
    expectQuietExit(program);
}

TEST_F(ProgramTest, SIGTERMSavesAndAKilledRunBlocksNoOther)
{
    start(program, {plan});
    awaitWindow("Plan — Trevalune");
    program.kill();
    ASSERT_TRUE(program.waitForFinished(patienceMilliseconds));

    start(program, {plan});
    awaitWindow("Plan — Trevalune");
    // The help window shows that the keys before it have been handled.
    xdotool({"key", "ctrl+shift+n", "F1"});
    awaitWindow("Aide de Trevalune");
    program.terminate();
    expectQuietExit(program);
    EXPECT_EQ(savedAt(plan).moments().size(), 3);
}
