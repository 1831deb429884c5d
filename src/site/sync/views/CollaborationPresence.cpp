/*
 * Connects the fields and cards of the interface to one collaboration session: the field being
 * edited is read from and written to the session, and the marks, banners and outlines are widgets
 * that follow it.
 */
#include "site/sync/views/CollaborationPresence.h"

#include "site/sync/CollaborationSession.h"
#include "site/sync/views/PresenceViews.h"

CollaborationPresence::CollaborationPresence(CollaborationSession *session)
    : m_session(session)
{
}

QString CollaborationPresence::editingField() const
{
    return m_session ? m_session->editingField().value_or(QString()) : QString();
}

void CollaborationPresence::setEditingField(const QString &field)
{
    // An empty name stands for no field, which the session holds as `nullopt`; `editingField`
    // makes the opposite conversion.
    if (m_session)
        m_session->setEditingField(field.isEmpty() ? std::nullopt : std::optional(field));
}

QWidget *CollaborationPresence::makeFieldMark(const QString &field)
{
    return new FieldPresence(m_session, field);
}

QWidget *CollaborationPresence::makeFieldBanner(const QString &field)
{
    return new CollaborationFieldBanner(m_session, field);
}

void CollaborationPresence::outline(QWidget *card, const QString &itemId, int cornerRadius)
{
    // The outline needs no owner here: the card is its parent and deletes it.
    new PresenceOutline(m_session, itemId, cornerRadius, card);
}
