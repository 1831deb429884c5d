/*
 * Wraps the AI settings form in a window with the usual menu bar; building it calls
 * `context.ai()`, which creates the services if nothing has yet.
 */
#include "app/SettingsWindow.h"

#include "ai/accounts/views/AISettingsView.h"
#include "app/AppContext.h"
#include "app/AppMenuBar.h"

SettingsWindow::SettingsWindow(const AppContext &context)
{
    setWindowTitle("Réglages");
    setMenuBar(new AppMenuBar(context));
    setCentralWidget(new AISettingsView(context.ai()));
    // The window follows the size hint of its content and cannot be resized by hand.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    centralWidget()->setFocus();
}
