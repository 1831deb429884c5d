#pragma once

#include "site/sync/SitePresence.h"
#include "ui/Fade.h"

#include <QPointer>
#include <QWidget>

class CollaborationSession;
class Label;
class QAbstractScrollArea;

/// The names of the others in one field, in the colour of the first: "Camille et Yanis écrit…".
/// Hidden while nobody else is in the field.
class FieldPresence : public QWidget
{
    Q_OBJECT

public:
    FieldPresence(CollaborationSession *session, QString field, QWidget *parent = nullptr);

    [[nodiscard]] QString text() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    QPointer<CollaborationSession> m_session;
    QString m_field;
    QList<SiteParticipant> m_people;
};

/// Above a field's editor: who else is writing in it, and how their changes and these are put together.
class CollaborationFieldBanner : public QWidget
{
    Q_OBJECT

public:
    CollaborationFieldBanner(CollaborationSession *session, QString field, QWidget *parent = nullptr);

    [[nodiscard]] QString text() const { return sentence(m_people); }

    /// What the banner says of these co-editors; nothing when there are none.
    [[nodiscard]] static QString sentence(const QList<SiteParticipant> &people);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    /// The tint of the first co-editor over the surface.
    [[nodiscard]] QColor ground() const;

    QPointer<CollaborationSession> m_session;
    QString m_field;
    QList<SiteParticipant> m_people;
    QWidget *m_avatars;
    Label *m_text;
};

/// Laid over a card: an outline and the names of the others while they are in its moment or activity.
class PresenceOutline : public QWidget
{
    Q_OBJECT

public:
    PresenceOutline(CollaborationSession *session, QString itemID, int cornerRadius, QWidget *card);

    /// Empty while nobody else is there.
    [[nodiscard]] QString names() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    /// Repaints as the view that holds the card scrolls or changes size, which moves the part of it in view.
    void followView();

    QPointer<CollaborationSession> m_session;
    QPointer<QAbstractScrollArea> m_view;
    /// Its viewport, which the filter compares with what it watches: as the view is taken down, the viewport
    /// and the card still send events after the view has stopped being a scroll area, so the filter does not
    /// reach it through `m_view`.
    QPointer<QWidget> m_viewport;
    QString m_itemID;
    int m_cornerRadius;
    /// Kept while the outline fades out.
    QList<SiteParticipant> m_people;
    bool m_present = false;
    Fade m_fade;
};
