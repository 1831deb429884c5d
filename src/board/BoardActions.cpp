/*
 * Turns requests into edits of the scenario. Each one wraps a BoardEdits function in a single
 * update() of the binding. Adding, duplicating and moving activities also passes through the
 * animator, while changes to moments go straight in. Removals wait for a confirmation first. The
 * menus call the same methods, so an entry does just what a direct call does.
 */
#include "board/BoardActions.h"

#include "board/BoardEdits.h"
#include "ui/Alert.h"
#include "ui/Menus.h"

#include <QMenu>

namespace {

void confirmRemoval(const QString &question, void (*remove)(Scenario &, const QString &),
                    const Binding<Scenario> &scenario, const QString &id, QWidget *opener)
{
    // The answer may come after this function has returned, so the callback copies the binding,
    // the id and the function pointer instead of referring to them.
    Alert::confirm(opener, question, {}, "Supprimer", StudioButton::Look::Destructive,
                   [=] { scenario.update([&](Scenario &whole) { remove(whole, id); }); });
}

}

BoardActions::BoardActions(Binding<Scenario> scenario, Binding<std::optional<QString>> focusMoment, Animator animator,
                           Revealer revealActivity, QWidget *board)
    : m_scenario(std::move(scenario))
    , m_focusMoment(std::move(focusMoment))
    , m_animator(std::move(animator))
    , m_revealActivity(std::move(revealActivity))
    , m_board(board)
{
}

void BoardActions::addMoment() const
{
    QString id;
    m_scenario.update([&](Scenario &scenario) { id = BoardEdits::addMoment(scenario); });
    // Set after the update, because the id is known only once the edit has run.
    m_focusMoment.set(id);
}

void BoardActions::duplicateMoment(const QString &id) const
{
    m_scenario.update([&](Scenario &scenario) { BoardEdits::duplicateMoment(scenario, id); });
}

void BoardActions::moveMoment(const QString &id, int offset) const
{
    m_scenario.update([&](Scenario &scenario) { BoardEdits::moveMoment(scenario, id, offset); });
}

void BoardActions::askToRemoveMoment(const Binding<Scenario> &scenario, const QString &id, QWidget *opener)
{
    confirmRemoval("Supprimer ce moment et ses activités ?", BoardEdits::removeMoment, scenario, id, opener);
}

void BoardActions::addActivity(const QString &momentID) const
{
    editAnimated([&](Scenario &scenario) { BoardEdits::addActivity(scenario, momentID); });
    // The new activity is the moment's last.
    for (const Moment &moment : m_scenario.get().moments()) {
        // The scenario is read again after the edit, since BoardEdits::addActivity() returns no
        // id. When the moment is gone, nothing matches and nothing is revealed.
        if (moment.id() == momentID && !moment.activities().isEmpty())
            return m_revealActivity(moment.activities().constLast().id());
    }
}

void BoardActions::duplicateActivity(const QString &id) const
{
    editAnimated([&](Scenario &scenario) { BoardEdits::duplicateActivity(scenario, id); });
}

void BoardActions::moveActivity(const QString &id, int offset) const
{
    editAnimated([&](Scenario &scenario) { BoardEdits::moveActivity(scenario, id, offset); });
}

void BoardActions::askToRemoveActivity(const QString &id) const
{
    confirmRemoval("Supprimer cette activité ?", BoardEdits::removeActivity, m_scenario, id, m_board);
}

QMenu *BoardActions::momentMenu(const QString &id, BoardPlace place) const
{
    // The entries capture `this` but are tied to the board, so this object has to last as long as
    // the menu can be used.
    QMenu *menu = menuOfMoves(place, [this, id](int offset) { moveMoment(id, offset); });
    menu->addAction("Dupliquer le moment", m_board, [this, id] { duplicateMoment(id); });
    menu->addSeparator();
    menu->addAction("Supprimer le moment…", m_board, [this, id] { askToRemoveMoment(m_scenario, id, m_board); });
    return menu;
}

QMenu *BoardActions::activityMenu(const QString &id, BoardPlace place) const
{
    QMenu *menu = menuOfMoves(place, [this, id](int offset) { moveActivity(id, offset); });
    menu->addAction("Dupliquer", m_board, [this, id] { duplicateActivity(id); });
    menu->addSeparator();
    menu->addAction("Supprimer…", m_board, [this, id] { askToRemoveActivity(id); });
    return menu;
}

void BoardActions::editAnimated(const std::function<void(Scenario &)> &change) const
{
    // `change` is captured by reference, so the animator has to run it before returning.
    animate([&] { m_scenario.update(change); });
}

QMenu *BoardActions::menuOfMoves(BoardPlace place, const std::function<void(int offset)> &move) const
{
    QMenu *menu = Menus::create(m_board);
    // The place is read once, as the menu is built: at index 0 of 3 only "Descendre" is enabled,
    // at index 2 only "Monter".
    menu->addAction("Monter", m_board, [move] { move(-1); })->setEnabled(place.canMoveUp());
    menu->addAction("Descendre", m_board, [move] { move(1); })->setEnabled(place.canMoveDown());
    return menu;
}
