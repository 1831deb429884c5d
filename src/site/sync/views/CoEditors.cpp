/*
 * Turns a session's participant lists into people and draws them as coloured discs. The three
 * queries differ only in what they ask of the session, and all go through one filter, because a
 * user can be listed several times. The row painter and the width function share one overlap
 * constant, so a widget that sizes itself with the second has room for the discs drawn by the
 * first.
 */
#include "site/sync/views/CoEditors.h"

#include "site/sync/CollaborationSession.h"
#include "ui/StudioStyle.h"

#include <QPainter>
#include <QSet>

namespace {

// The share of a disc that the next one covers: discs 22 wide start 17.6 apart.
constexpr double avatarOverlap = 0.2;

}

QColor CoEditors::color(qint64 userID)
{
    static const std::array<QColor, 8> palette{
        QColor(0x2f7de1), QColor(0xd9480f), QColor(0x2b9a66), QColor(0xae3ec9),
        QColor(0xe8590c), QColor(0x1098ad), QColor(0xd6336c), QColor(0x7048e8),
    };
    return palette[CollaborationSession::colourIndex(userID)];
}

QList<SiteParticipant> CoEditors::oncePerPerson(const QList<SiteParticipant> &participants)
{
    QList<SiteParticipant> people;
    QSet<qint64> seen;
    for (const SiteParticipant &participant : participants) {
        // The first entry of a user is the one kept, so a later entry with the same ID is dropped
        // even if its other fields differ.
        if (!seen.contains(participant.userID)) {
            seen.insert(participant.userID);
            people.append(participant);
        }
    }
    return people;
}

QList<SiteParticipant> CoEditors::present(const CollaborationSession &session)
{
    return oncePerPerson(session.participants());
}

QList<SiteParticipant> CoEditors::inField(const CollaborationSession &session, const QString &field)
{
    return oncePerPerson(session.participantsIn(field));
}

QList<SiteParticipant> CoEditors::onItem(const CollaborationSession &session, const QString &itemID)
{
    return oncePerPerson(session.participantsOnItem(itemID));
}

void CoEditors::paintAvatar(QPainter &painter, const QRectF &rect, const SiteParticipant &person)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color(person.userID));
    painter.drawEllipse(rect);
    // A blank username gives an empty initial: the disc is then drawn without a letter.
    const QString initial = person.username.trimmed().left(1).toUpper();
    painter.setPen(Qt::white);
    painter.setFont(StudioStyle::font(rect.height() * 0.48, QFont::DemiBold));
    painter.drawText(rect, Qt::AlignCenter, initial);
    painter.restore();
}

void CoEditors::paintAvatars(QPainter &painter, QPointF topLeft, double side, const QList<SiteParticipant> &people,
                             const QColor &ground)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const SiteParticipant &person : people) {
        const QRectF disc(topLeft, QSizeF(side, side));
        painter.setPen(Qt::NoPen);
        painter.setBrush(ground);
        // Drawn after the previous avatar and before this one, so the ring bites 1.5 out of the
        // neighbour and never covers its own disc.
        painter.drawEllipse(disc.adjusted(-1.5, -1.5, 1.5, 1.5));
        paintAvatar(painter, disc, person);
        topLeft.rx() += side * (1 - avatarOverlap);
    }
    painter.restore();
}

double CoEditors::avatarsWidth(double side, qsizetype count)
{
    // Zero needs its own case, since the formula would give a fifth of a side. Three discs of 22
    // take 22 + 2 × 17.6 = 57.2.
    return count == 0 ? 0 : side + double(count - 1) * side * (1 - avatarOverlap);
}
