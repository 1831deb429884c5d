#pragma once

#include "app/TrevaluneApp.h"
#include "app/editor/EditorView.h"
#include "support/DocumentTesting.h"
#include "support/Drive.h"

/// The whole application, in this process, with a scenarios folder and settings of its own.
struct AppTest : testing::Test
{
    AppTest();

    /// Starts the application, or starts it afresh, with this command line.
    void launch(const QStringList &arguments = {});

    /// Launches on a new file of the scenarios folder, named "Plan.json".
    EditorView *launchOn(const Scenario &scenario, QStringList options = {});

    /// Waits for the window of the document that was opened last, and gives it the keyboard.
    [[nodiscard]] EditorView *editor() const;
    [[nodiscard]] Scenario shown() const;

    void forgetFolder();

    /// Types over the title above the board.
    void retitle(const QString &title) const;

    /// Opens a menu of the window's bar, named without its mnemonic, and clicks an item.
    static void chooseCommand(QMainWindow *window, const QString &menu, const QString &item);

    /// Waits for an alert, presses one of its buttons, and returns its title and message.
    static QString answer(const QString &button);

    const ScratchFolder folder;
    const ScratchFolder elsewhere;
    const ScratchFolder settings;
    const QString plan = folder.path("Plan.json");
    Preferences preferences{settings.path("preferences.conf")};
    std::unique_ptr<TrevaluneApp> app;
    bool hasFinished = false;
};
