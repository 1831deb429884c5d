#pragma once

#include "platform/Clock.h"
#include "site/sync/SitePresence.h"

#include <QCoroTask>
#include <QObject>
#include <QUuid>

#include <chrono>
#include <optional>
#include <stop_token>

class SiteSyncWorkspace;
struct Scenario;

/// Who else is in one editor window's scenario, and where: the window tells the site which field it is in,
/// and hears of the other windows, every 2 seconds while the scenario is shared and every 12 otherwise.
class CollaborationSession : public QObject
{
    Q_OBJECT

public:
    /// Lets the time pass, or throws a `CancellationError` as soon as `stop` is requested.
    using Sleep = std::function<QCoro::Task<>(std::chrono::milliseconds duration, std::stop_token stop)>;

    static constexpr std::chrono::milliseconds sharedPause{2000};
    static constexpr std::chrono::milliseconds alonePause{12000};

    /// How long the field of the last edit counts as where the teacher is, once no editor is open.
    static constexpr std::chrono::seconds editLifetime{20};

    /// `networkAvailable` says whether the site may be asked now.
    explicit CollaborationSession(std::function<bool()> networkAvailable, Clock clock = QDateTime::currentDateTimeUtc,
                                  Sleep sleep = {}, QObject *parent = nullptr);

    /// This window's identifier, a lower-case UUID.
    [[nodiscard]] const QString &clientID() const { return m_clientID; }

    /// The other windows on the scenario, in the site's order.
    [[nodiscard]] const QList<SiteParticipant> &participants() const { return m_participants; }

    /// Whether anyone but its owner has access to the scenario.
    [[nodiscard]] bool shared() const { return m_shared; }

    /// The field whose editor is open in this window.
    [[nodiscard]] const std::optional<QString> &editingField() const { return m_editingField; }
    void setEditingField(const std::optional<QString> &field);

    /// Where the site is told that this window is: the open editor, else the field of a recent edit.
    [[nodiscard]] std::optional<QString> focus() const;

    /// The others whose focus is this field.
    [[nodiscard]] QList<SiteParticipant> participantsIn(const QString &field) const;

    /// The others whose focus is a field of the moment or activity with this id.
    [[nodiscard]] QList<SiteParticipant> participantsOnItem(const QString &itemID) const;

    /// Their names, each user once, in order: "Léa", "Léa et Marc", "Léa, Marc et Inès".
    [[nodiscard]] static QString names(const QList<SiteParticipant> &participants);

    /// Which of the eight colours of co-editors stands for a user.
    [[nodiscard]] static int colourIndex(qint64 userID);

    /// Takes note of the field that a local edit touched.
    void noteLocalChange(const Scenario &from, const Scenario &to);

    /// The presence of the record's window, pass after pass, until `stop`. Never fails.
    [[nodiscard]] QCoro::Task<> run(SiteSyncWorkspace *workspace, QUuid recordID, std::stop_token stop);

    /// Whether the program was started with "--collaboration-demo".
    [[nodiscard]] static bool demo();

    /// Two made-up co-editors in fields of the scenario, to show what presence looks like.
    void showDemo(const Scenario &scenario);

signals:
    void participantsChanged();
    void sharedChanged();

private:
    void setParticipants(QList<SiteParticipant> participants);
    void setShared(bool shared);
    void passNow();
    [[nodiscard]] QCoro::Task<> pause(std::stop_token stop);
    [[nodiscard]] QCoro::Task<> pass(SiteSyncWorkspace *workspace, QUuid recordID, qint64 design, std::stop_token stop);

    std::function<bool()> m_networkAvailable;
    Clock m_clock;
    Sleep m_sleep;
    QString m_clientID;
    QList<SiteParticipant> m_participants;
    bool m_shared = false;
    std::optional<QString> m_editingField;
    std::optional<QString> m_editedField;
    QDateTime m_editedAt;

    /// Ends the current pause early.
    std::optional<std::stop_source> m_pause;
};
