#pragma once

#include "board/BoardActions.h"
#include "board/BoardScrollArea.h"
#include "ui/EditorContext.h"

/// The board pane: the scenario's moments as a list, in columns or as a grid, or an invitation to begin while
/// there is none. Only the layout on show exists.
class ScenarioBoard : public BoardScrollArea
{
    Q_OBJECT

public:
    /// `focusMoment` names a moment to reveal; the board sets it too, for a moment that it adds.
    ScenarioBoard(const Binding<Scenario> &scenario, const Binding<std::optional<QString>> &focusMoment,
                  const Binding<QString> &layout, EditorContext context, QWidget *parent = nullptr);

signals:
    void askAI();
    void openModels();

private:
    void showContent();
    [[nodiscard]] QWidget *makeEmptyState();
    [[nodiscard]] BoardLayer *makeLayer(BoardMode mode);
    void animate(const std::function<void()> &change);
    void revealWhenArrived(const QString &activityID);

    BoardActions m_actions;
    Binding<QString> m_layout;
    EditorContext m_context;
    bool m_showsEmptyState = false;
};
