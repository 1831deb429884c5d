#pragma once

#include "assistant/AssistantConversation.h"
#include "core/ChangeNotifier.h"

#include <QUuid>

/// One bubble of the chat.
struct ChatEntry
{
    AssistantTurn::Role role;
    QString text;
    QStringList attachments; ///< The names of the documents sent with it.
    QUuid id = QUuid::createUuid();
};

/// The assistant of one window: its chat, the documents waiting to be sent and the proposal waiting for review.
/// None of it is stored, and a running request ends with it.
class AssistantModel : public ChangeNotifier
{
    Q_OBJECT

public:
    static constexpr auto appliedNotice = "Proposition appliquée. Vous pouvez annuler avec ⌘Z.";

    explicit AssistantModel(AIServices &services);
    ~AssistantModel() override;

    [[nodiscard]] const QList<ChatEntry> &messages() const { return m_messages; }
    [[nodiscard]] const QList<AssistantDocument> &attachments() const { return m_attachments; }
    [[nodiscard]] const std::optional<Scenario> &proposal() const { return m_proposal; }

    /// The scenario that the first of the successive proposals was made from. It comes and goes with `proposal`.
    [[nodiscard]] const std::optional<Scenario> &baseline() const { return m_baseline; }

    [[nodiscard]] bool busy() const { return m_busy; }

    /// True while attached files are being read. A message would leave without them, so none is sent.
    [[nodiscard]] bool isReading() const { return !m_unreadPaths.isEmpty(); }

    /// Empty when there is none.
    [[nodiscard]] const QString &error() const { return m_error; }

    /// Returns whether a request has started. While a proposal is pending, that is what the model works on.
    bool send(const QString &text, const Scenario &scenario, const AIConfiguration &configuration);

    /// Reads the files one after the other, from the event loop. Files attached before the reading ends join it, and
    /// `error` then names all those that were left out.
    void attach(const QStringList &paths);
    void removeAttachment(const AssistantDocument &document);

    /// Gives up the running request without a word.
    void cancel();

    /// The teacher's decision on the proposal, which the model reads in later requests.
    void discard();
    void applied();

    void newConversation();

    /// Opens an empty chat with the questions that start a new scenario.
    void beginCreation();

private:
    struct Request
    {
        Scenario scenario;
        Scenario base;
        QList<AssistantTurn> turns;
        AIConfiguration configuration;
        std::stop_token stop;
    };

    QCoro::Task<> run(Request request);
    void accept(const AssistantReply &reply, const Request &request);
    void fail(const QString &error, const Request &request);
    QCoro::Task<> readFiles(std::stop_token stop);
    void addAttachment(const AssistantDocument &document);
    void dropProposal();
    void record(const QString &text);

    AIServices &m_services;
    QList<ChatEntry> m_messages;
    QList<AssistantTurn> m_history; ///< Unlike the chat, it leaves out the messages that got no answer.
    QList<AssistantDocument> m_attachments;
    QStringList m_unreadPaths;
    std::optional<Scenario> m_proposal;
    std::optional<Scenario> m_baseline;
    QString m_error;
    bool m_busy = false;
    std::stop_source m_request;
    std::stop_source m_reading;
};
