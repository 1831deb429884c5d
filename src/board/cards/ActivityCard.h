#pragma once

#include "board/BoardActions.h"
#include "ui/EditorContext.h"

#include <QVariantAnimation>

class ExpandableText;
class QBoxLayout;

/// The card of one activity in the list and the columns: its choices along the top, its texts below.
class ActivityCard : public BoardItem
{
    Q_OBJECT

public:
    static constexpr int radius = 14;

    ActivityCard(QString id, const BoardActions &actions, EditorContext context, QWidget *parent);

protected:
    [[nodiscard]] QMenu *actionsMenu() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QLayout *headerRow();
    [[nodiscard]] QLayout *fieldColumn();
    [[nodiscard]] ExpandableText *field(const QString &label, const QString &key,
                                        const std::optional<FieldAIPurpose> &purpose = std::nullopt);
    void showNotesIfAny();
    void showType(const QString &type);

    QString m_id;
    const BoardActions &m_actions;
    Binding<Activity> m_activity;
    EditorContext m_context;
    QBoxLayout *m_header = nullptr;
    QBoxLayout *m_fields = nullptr;
    ExpandableText *m_notes = nullptr; ///< Most activities have none, so it is made when first needed.
    QColor m_tint;
    QVariantAnimation m_tintChange;
};
