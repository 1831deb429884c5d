/*
 * Declares the layer that builds moment and activity cards and keeps the little state that must
 * outlast them.
 */
#pragma once

#include "board/BoardActions.h"
#include "board/BoardLayer.h"
#include "ui/EditorContext.h"

/// The board as cards, in one centred list or in columns.
class CardLayer : public BoardLayer
{
public:
    CardLayer(BoardMode mode, const BoardActions &actions, EditorContext context, QWidget *parent);

    [[nodiscard]] int cornerRadius(const BoardDrag &drag) const override;

protected:
    [[nodiscard]] MomentBlock *buildMoment(const QString &id) override;
    [[nodiscard]] BoardItem *buildActivity(const QString &id) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Held by reference and passed on to the cards, so it must outlive the layer.
    const BoardActions &m_actions;
    EditorContext m_context;
    // By moment id; entries stay as long as the layer does.
    std::map<QString, Binding<bool>> m_notesShown;
};
