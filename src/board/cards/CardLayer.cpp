/*
 * Supplies the cards that BoardLayer places, building moments and activities on request as
 * siblings under the layer, and paints the canvas and shadows behind them.
 */
#include "board/cards/CardLayer.h"

#include "board/cards/ActivityCard.h"
#include "board/cards/AddMomentCard.h"
#include "board/cards/MomentCard.h"
#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"

#include <QPaintEvent>
#include <QPainter>

CardLayer::CardLayer(BoardMode mode, const BoardActions &actions, EditorContext context, QWidget *parent)
    : BoardLayer(mode, actions.scenario(), parent)
    , m_actions(actions)
    , m_context(std::move(context))
{
    auto *add = new AddMomentCard(this);
    connect(add, &AddMomentCard::clicked, this, [this] { m_actions.addMoment(); });
    setEnds(nullptr, add);
}

int CardLayer::cornerRadius(const BoardDrag &drag) const
{
    return drag.activity ? ActivityCard::radius : MomentCard::radius;
}

MomentBlock *CardLayer::buildMoment(const QString &id)
{
    // try_emplace() leaves an existing entry alone, so a moment's card that is built again finds
    // its notes as they were; a first one starts with them hidden.
    const Binding<bool> &notesShown = m_notesShown.try_emplace(id, Binding<bool>::holding(false)).first->second;
    return new MomentCard(id, m_actions, m_context, notesShown, this);
}

BoardItem *CardLayer::buildActivity(const QString &id)
{
    return new ActivityCard(id, m_actions, m_context, this);
}

void CardLayer::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), StudioStyle::canvas(palette()));
    // A card cannot paint outside its own rectangle, so its shadow is painted here. Activities lie
    // on a moment's card and get none.
    for (const MomentBlock *card : builtMoments()) {
        if (const QRect shape = Surfaces::trimmed(card->geometry(), event->rect()); !shape.isEmpty())
            Surfaces::paintShadow(painter, shape, MomentCard::radius);
    }
}
