#include "board/BoardActions.h"

#include "board/BoardEdits.h"
#include "ui/Alert.h"
#include "ui/Menus.h"

#include <QMenu>

BoardActions::BoardActions(Binding<Scenario> scenario, Binding<std::optional<QString>> focusMoment, Animator animator,
                           QWidget *board)
    : m_scenario(std::move(scenario))
    , m_focusMoment(std::move(focusMoment))
    , m_animator(std::move(animator))
    , m_board(board)
{
}

void BoardActions::addMoment() const
{
    QString id;
    m_scenario.update([&](Scenario &scenario) { id = BoardEdits::addMoment(scenario); });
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

void BoardActions::askToRemoveMoment(const QString &id) const
{
    confirmRemoval("Supprimer ce moment et ses activités ?",
                   [id](Scenario &scenario) { BoardEdits::removeMoment(scenario, id); });
}

void BoardActions::addActivity(const QString &momentID) const
{
    editAnimated([&](Scenario &scenario) { BoardEdits::addActivity(scenario, momentID); });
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
    confirmRemoval("Supprimer cette activité ?",
                   [id](Scenario &scenario) { BoardEdits::removeActivity(scenario, id); });
}

QMenu *BoardActions::momentMenu(const QString &id, BoardPlace place) const
{
    QMenu *menu = menuOfMoves(place, [this, id](int offset) { moveMoment(id, offset); });
    menu->addAction("Dupliquer le moment", m_board, [this, id] { duplicateMoment(id); });
    menu->addSeparator();
    menu->addAction("Supprimer le moment…", m_board, [this, id] { askToRemoveMoment(id); });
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
    animate([&] { m_scenario.update(change); });
}

void BoardActions::confirmRemoval(const QString &question, const std::function<void(Scenario &)> &removal) const
{
    Alert::confirm(m_board, question, {}, "Supprimer", StudioButton::Look::Destructive,
                   [this, removal] { m_scenario.update(removal); });
}

QMenu *BoardActions::menuOfMoves(BoardPlace place, const std::function<void(int offset)> &move) const
{
    QMenu *menu = Menus::create(m_board);
    menu->addAction("Monter", m_board, [move] { move(-1); })->setEnabled(place.canMoveUp());
    menu->addAction("Descendre", m_board, [move] { move(1); })->setEnabled(place.canMoveDown());
    return menu;
}
