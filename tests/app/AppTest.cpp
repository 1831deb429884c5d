/*
 * Starts the application inside the test's own process and finds its windows for the tests.
 * launch() or launchOn() comes first; the document helpers then work on the document that was
 * opened last. The preferences and folders belong to the fixture and outlast the application, so a
 * second launch acts as a restart.
 */
#include "app/AppTest.h"

#include "document/ScenarioFolder.h"
#include "ui/Alert.h"

#include <QMenuBar>

AppTest::AppTest()
{
    preferences.setValue(ScenarioFolder::preferenceKey, folder.path());
}

void AppTest::launch(const QStringList &arguments)
{
    // Destroys the earlier application first. The assignment below would otherwise build the new
    // one while the old one still existed.
    app.reset();
    hasFinished = false;
    app = std::make_unique<TrevaluneApp>(LaunchOptions::parse(arguments), preferences);
    // Connected before start(), so that an end during the start is noticed too.
    QObject::connect(app.get(), &TrevaluneApp::finished, [this] { hasFinished = true; });
    app->start();
}

EditorView *AppTest::launchOn(const Scenario &scenario, QStringList options)
{
    launch(options << folder.write("Plan.json", fileOf(scenario)));
    return editor();
}

EditorView *AppTest::editor() const
{
    Drive::await("a document", [this] { return !app->documents().documents().isEmpty(); });
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *view = qobject_cast<EditorView *>(window);
        // Compares addresses, as several editors may be open.
        if (view && &view->document() == app->documents().documents().last().get()) {
            Drive::activate(view);
            return view;
        }
    }
    throw std::runtime_error("The document has no window");
}

Scenario AppTest::shown() const
{
    return app->documents().documents().last()->scenario().get();
}

void AppTest::forgetFolder()
{
    preferences.setValue(ScenarioFolder::preferenceKey, "");
}

void AppTest::retitle(const QString &title) const
{
    Drive::replaceText(Drive::find(editor(), "Titre du scénario"), title);
}

void AppTest::chooseCommand(QMainWindow *window, const QString &menu, const QString &item)
{
    Drive::activate(window);
    for (QAction *action : window->menuBar()->actions()) {
        // text() returns a copy, so removing the mnemonic's "&" leaves the menu unchanged.
        if (action->text().remove('&') == menu)
            Drive::click(window->menuBar(), window->menuBar()->actionGeometry(action).center());
    }
    Drive::chooseMenuItem(item);
}

QString AppTest::answer(const QString &button)
{
    auto *alert = Drive::window<Alert>();
    QString text = alert->windowTitle() + '\n' + alert->message();
    Drive::click(alert, button);
    return text;
}
