#pragma once

#include "board/BoardItem.h"
#include "core/Binding.h"
#include "model/Scenario.h"

class QMenu;

/// What cards and grid rows can ask of their board. Each request is one write to the scenario.
class BoardActions
{
public:
    /// Runs a change that makes cards move.
    using Animator = std::function<void(const std::function<void()> &change)>;
    /// Brings an activity into view.
    using Revealer = std::function<void(const QString &activityID)>;

    /// Questions and menus belong to `board`, so they outlive the card that asked for them.
    BoardActions(Binding<Scenario> scenario, Binding<std::optional<QString>> focusMoment, Animator animator,
                 Revealer revealActivity, QWidget *board);

    [[nodiscard]] const Binding<Scenario> &scenario() const { return m_scenario; }

    /// Also asks for the new moment to be revealed.
    void addMoment() const;
    void duplicateMoment(const QString &id) const;
    void moveMoment(const QString &id, int offset) const;
    static void askToRemoveMoment(const Binding<Scenario> &scenario, const QString &id, QWidget *opener);

    /// Also reveals the new activity.
    void addActivity(const QString &momentID) const;
    void duplicateActivity(const QString &id) const;
    void moveActivity(const QString &id, int offset) const;
    void askToRemoveActivity(const QString &id) const;

    void animate(const std::function<void()> &change) const { m_animator(change); }

    /// Ready to pop up; each deletes itself when it closes.
    [[nodiscard]] QMenu *momentMenu(const QString &id, BoardPlace place) const;
    [[nodiscard]] QMenu *activityMenu(const QString &id, BoardPlace place) const;

private:
    void editAnimated(const std::function<void(Scenario &)> &change) const;
    [[nodiscard]] QMenu *menuOfMoves(BoardPlace place, const std::function<void(int offset)> &move) const;

    Binding<Scenario> m_scenario;
    Binding<std::optional<QString>> m_focusMoment;
    Animator m_animator;
    Revealer m_revealActivity;
    QWidget *m_board;
};
