#pragma once

#include "board/BoardActions.h"
#include "board/MomentBlock.h"
#include "ui/EditorContext.h"

/// The card of one moment in the list and the columns: its title and texts above its activities, the
/// buttons and the teacher's notes below them.
class MomentCard : public MomentBlock
{
    Q_OBJECT

public:
    static constexpr int radius = 20;

    /// `notesShown` is kept by the caller, since a card that leaves the view is discarded.
    MomentCard(QString id, const BoardActions &actions, EditorContext context, const Binding<bool> &notesShown,
               QWidget *parent);

protected:
    [[nodiscard]] QMenu *actionsMenu() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QWidget *makeHead();
    [[nodiscard]] QWidget *titleRow();
    [[nodiscard]] QWidget *makeFoot(const Binding<bool> &notesShown);
    [[nodiscard]] QWidget *field(const QString &label, const QString &key,
                                 const std::optional<FieldAIPurpose> &purpose = std::nullopt);

    QString m_id;
    const BoardActions &m_actions;
    Binding<Moment> m_moment;
    EditorContext m_context;
};
