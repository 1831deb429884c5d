/*
 * Decides what the pane holds: an invitation while the scenario has no moments, otherwise one
 * layer for the current mode. Changes of the scenario or of the layout lead to showContent(),
 * which builds something new only when emptiness or the mode differs from what is on show. The two
 * callbacks given to m_actions bring its changes back here, to be animated and then scrolled to.
 */
#include "board/ScenarioBoard.h"

#include "board/cards/CardLayer.h"
#include "board/drag/BoardGesture.h"
#include "board/grid/ScenarioGrid.h"
#include "ui/EmptyState.h"
#include "ui/StudioButton.h"
#include "ui/Theme.h"

namespace {

// Shared by the animation and by the timers that wait for its end, so that scrolling starts from
// the cards' final places.
constexpr int cardMilliseconds = 400;

}

ScenarioBoard::ScenarioBoard(const Binding<Scenario> &scenario, const Binding<std::optional<QString>> &focusMoment,
                             const Binding<QString> &layout, EditorContext context, QWidget *parent)
    : BoardScrollArea(parent)
    , m_actions(scenario, focusMoment, std::bind_front(&ScenarioBoard::animate, this),
                std::bind_front(&ScenarioBoard::revealWhenArrived, this), this)
    , m_layout(layout)
    , m_context(std::move(context))
{
    setAccessibleName("Moments du scénario");
    connect(scenario.notifier(), &ChangeNotifier::changed, this, &ScenarioBoard::showContent);
    layout.observe(this, [this](const QString &) { showContent(); });
    // A moment named before the board came was for the board before it: only the ones named from now on are revealed.
    connect(focusMoment.notifier(), &ChangeNotifier::changed, this,
            [this, focusMoment, named = focusMoment.get()]() mutable {
                // The exchange records every value, an empty one included. With "a" named, then
                // nothing, then "a" again, the second "a" differs from the empty value before it
                // and is revealed again; repeated notifications with "a" unchanged do nothing.
                const std::optional<QString> id = focusMoment.get();
                if (std::exchange(named, id) != id && id)
                    reveal(*id);
            });
}

void ScenarioBoard::showContent()
{
    const BoardMode mode = BoardLayout::modeNamed(m_layout.get());
    const bool isEmpty = m_actions.scenario().get().moments().isEmpty();
    // Edits that leave both emptiness and mode as they were stop here, so the widgets on show
    // survive them.
    if (isEmpty ? m_showsEmptyState : layer() && layer()->arrangement().mode == mode)
        return;
    m_showsEmptyState = isEmpty;
    QWidget *content = isEmpty ? makeEmptyState() : makeLayer(mode);
    m_context.readOnly.observe(content, [content](bool readOnly) { content->setDisabled(readOnly); });
    setContent(content);
}

QWidget *ScenarioBoard::makeEmptyState()
{
    using Look = StudioButton::Look;
    auto *state = new EmptyState("Votre scénario commence ici", "layers",
                                 "Ajoutez un moment, partez d’un modèle ou construisez-le avec l’assistant.");
    state->setContentsMargins(0, 40, 0, 40);
    // The action may be a lambda or one of the board's signals, since connect() takes either as
    // its target.
    const auto addButton = [&](const ActionLabel &label, Look look, const auto &action) {
        auto *button = new StudioButton(label, look, StudioButton::Size::Large);
        connect(button, &StudioButton::clicked, this, action);
        state->addButton(button);
    };
    addButton({"Créer un moment", "plus"}, Look::Prominent, [this] { m_actions.addMoment(); });
    addButton({"Modèles", "layers"}, Look::Bordered, &ScenarioBoard::openModels);
    addButton({"Assistant IA", "wand"}, Look::Bordered, &ScenarioBoard::askAI);
    return state;
}

BoardLayer *ScenarioBoard::makeLayer(BoardMode mode)
{
    BoardLayer *made = nullptr;
    if (mode == BoardMode::Grid)
        made = new ScenarioGrid(m_actions, viewport());
    else
        made = new CardLayer(mode, m_actions, m_context, viewport());
    new BoardGesture(m_actions.scenario(), made, this);
    return made;
}

/// Rows stay under the pointer, ready for the next click; only cards take their time. A card moved from the
/// keyboard keeps it, and the view follows the card once it has arrived.
void ScenarioBoard::animate(const std::function<void()> &change)
{
    if (layer() && layer()->arrangement().mode != BoardMode::Grid) {
        layer()->animate(cardMilliseconds, change);
        // Focus is looked up when the timer fires, because it can move during the animation. The
        // board is the timer's context, so nothing runs if it is destroyed first.
        QTimer::singleShot(cardMilliseconds, this, [this] {
            if (const QWidget *focus = window()->focusWidget(); focus && Theme::showsFocus(focus))
                keepFocusInView();
        });
    } else {
        change();
    }
}

/// Once the cards have made room for it.
void ScenarioBoard::revealWhenArrived(const QString &activityID)
{
    const bool moves = layer() && layer()->arrangement().mode != BoardMode::Grid;
    // A delay of 0 still goes through the event loop, so even in the grid the caller finishes
    // before the view moves.
    QTimer::singleShot(moves ? cardMilliseconds : 0, this, [this, activityID] { revealActivity(activityID); });
}
