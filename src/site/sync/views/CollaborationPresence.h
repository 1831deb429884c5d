#pragma once

#include "ui/Presence.h"

#include <QPointer>

class CollaborationSession;

/// The co-editors of a window, shown by its fields and cards from the window's session.
class CollaborationPresence final : public Presence
{
public:
    explicit CollaborationPresence(CollaborationSession *session);

    [[nodiscard]] QString editingField() const override;
    void setEditingField(const QString &field) override;
    [[nodiscard]] QWidget *makeFieldMark(const QString &field) override;
    [[nodiscard]] QWidget *makeFieldBanner(const QString &field) override;
    void outline(QWidget *card, const QString &itemId, int cornerRadius) override;

private:
    QPointer<CollaborationSession> m_session;
};
