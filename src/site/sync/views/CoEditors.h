#pragma once

#include "site/sync/SitePresence.h"

#include <QColor>

class CollaborationSession;
class QPainter;

/// The other people in a window's scenario, as its views show them.
namespace CoEditors {

/// One colour of eight per person, the same in every window.
[[nodiscard]] QColor color(qint64 userID);

/// Each person once, in the order given: a person can have several windows open.
[[nodiscard]] QList<SiteParticipant> oncePerPerson(const QList<SiteParticipant> &participants);

/// Each person once, in the site's order: everyone, those whose focus is `field`, and those in any field of the
/// moment or activity `itemID`.
[[nodiscard]] QList<SiteParticipant> present(const CollaborationSession &session);
[[nodiscard]] QList<SiteParticipant> inField(const CollaborationSession &session, const QString &field);
[[nodiscard]] QList<SiteParticipant> onItem(const CollaborationSession &session, const QString &itemID);

/// A disc in the person's colour, with their initial.
void paintAvatar(QPainter &painter, const QRectF &rect, const SiteParticipant &person);

/// A row of avatars, each overlapping the one before it and parted from it by a ring of `ground`.
void paintAvatars(QPainter &painter, QPointF topLeft, double side, const QList<SiteParticipant> &people,
                  const QColor &ground);
[[nodiscard]] double avatarsWidth(double side, qsizetype count);

}
