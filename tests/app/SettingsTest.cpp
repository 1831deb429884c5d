/*
 * Checks that the settings window can be used, and the application quit, while the detection of
 * models still waits for a server that the test leaves unanswered.
 */
#include "app/AppTest.h"
#include "app/LaunchView.h"
#include "app/SettingsWindow.h"
#include "support/LoopbackServer.h"

using SettingsTest = AppTest;

TEST_F(SettingsTest, OpenFromTheMenuAndDoNotHoldUpQuitting)
{
    LoopbackServer silent;
    // Set before the launch, so that the detection goes to this server.
    preferences.setValue("ai.ollama.endpoint", silent.plainURL("").toString());
    launch();
    (void)Drive::window<LaunchView>();
    Drive::press(Qt::CTRL | Qt::Key_Comma);
    auto *window = Drive::window<SettingsWindow>();
    Drive::await("the detection of models", [&] { return !silent.requests().isEmpty(); });
    EXPECT_TRUE(Drive::labels(window).contains("Connexion…"));
    EXPECT_EQ(Drive::silentTabStops(), QStringList{});

    Drive::press(Qt::CTRL | Qt::Key_Q);
    EXPECT_TRUE(Drive::waitUntil([this] { return hasFinished; }));
}
