#pragma once

#include "app/AppContext.h"

class QMenu;

/// The items of the Help menu that lead to the help and to the licences.
namespace HelpCommands {

void addItems(QMenu *menu, const AppContext &app);

/// Opens the help on the page of this slug, or on its first page for an unknown one.
void showPage(const AppContext &app, const QString &slug);

}
