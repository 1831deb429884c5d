/*
 * Adds the help and licence items to a menu, and opens the help on a chosen page.
 */
#include "app/HelpCommands.h"

#include "discovery/HelpCenter.h"

#include <QMenu>

void HelpCommands::addItems(QMenu *menu, const AppContext &app)
{
    menu->addAction("Aide de Trevalune", Qt::Key_F1, menu, [&app] { app.openWindow(AppWindow::Help); });
    menu->addAction("Licence et crédits", menu, [&app] { app.openWindow(AppWindow::License); });
}

void HelpCommands::showPage(const AppContext &app, const QString &slug)
{
    // The selection goes through the shared help center, and is made before the window is asked
    // for.
    HelpCenter::shared().select(HelpTopics::withSlug(slug).value_or(HelpTopic::Start));
    app.openWindow(AppWindow::Help);
}
