#include "ui/Menus.h"

#include "ui/Icons.h"
#include "ui/PlainText.h"
#include "ui/Theme.h"

QMenu *Menus::create(QWidget *owner)
{
    auto *menu = new QMenu(owner);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The click that closes the menu must not reach the button under it and open the menu again.
    menu->setAttribute(Qt::WA_NoMouseReplay);
    return menu;
}

void Menus::addChoices(QMenu *menu, const QString &title, const QList<Choice> &choices,
                       const Binding<QString> &selection, Symbols symbols)
{
    if (!title.isEmpty())
        menu->addSection(title);
    for (const Choice &choice : choices) {
        QAction *item = menu->addAction(PlainText::withoutMnemonic(choice.label), menu,
                                        [selection, id = choice.id] { selection.set(id); });
        item->setCheckable(true);
        item->setChecked(choice.id == selection.get());
        if (symbols == Symbols::OfChoiceIds)
            item->setIcon(Icons::icon(choice.id));
    }
}

void Menus::showBelow(QMenu *menu, const QWidget *anchor)
{
    menu->popup(anchor->mapToGlobal(QPoint(0, anchor->height() + 3)));
    // Opened from the keyboard, the menu starts on the current choice, so that the arrows move on from it.
    if (Theme::showsFocus(anchor)) {
        const QList<QAction *> items = menu->actions();
        if (const auto checked = std::ranges::find_if(items, &QAction::isChecked); checked != items.end())
            menu->setActiveAction(*checked);
    }
}
