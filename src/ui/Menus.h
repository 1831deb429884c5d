#pragma once

#include "core/Binding.h"
#include "model/Pedagogy.h"

#include <QMenu>

/// Pop-up menus, built when they are asked for and gone once closed, so that a card carries none.
namespace Menus {

enum class Symbols { None, OfChoiceIds };

/// An empty menu that deletes itself when it closes.
[[nodiscard]] QMenu *create(QWidget *owner);

/// One checkable item per choice, under a title unless that is empty. Choosing one writes its id.
void addChoices(QMenu *menu, const QString &title, const QList<Choice> &choices, const Binding<QString> &selection,
                Symbols symbols = Symbols::None);

void showBelow(QMenu *menu, const QWidget *anchor);

}
