#pragma once

#include "site/sync/SitePresence.h"
#include "ui/HoverButton.h"

#include <QPointer>

class CollaborationSession;

/// The toolbar's sharing button: the faces of those present, or "Partager" while nobody else is there.
class CollaborationToolbarButton : public HoverButton
{
    Q_OBJECT

public:
    static constexpr int shownFaces = 3;

    CollaborationToolbarButton(CollaborationSession *session, const std::function<void()> &action,
                               QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintFace(QPainter &painter) override;

private:
    void refresh();
    [[nodiscard]] QString others() const;

    QPointer<CollaborationSession> m_session;
    QList<SiteParticipant> m_people;
};
