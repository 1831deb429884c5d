/*
 * Keeps one chat with the model going on the event loop. A message goes through send() into the
 * coroutine run(), which ends in accept() or fail() unless its stop token has fired meanwhile.
 * Attached files take a second coroutine, readFiles(), with a token of its own, and send() refuses
 * while a request or a reading is pending. The visible chat and the history given to the model are
 * separate lists, because a question joins the history once it is answered.
 */
#include "assistant/AssistantModel.h"

#include "ai/accounts/AIServices.h"
#include "assistant/AssistantPlanning.h"
#include "assistant/attachments/AssistantDocumentReader.h"
#include "core/Unicode.h"
#include "model/ScenarioError.h"
#include "platform/Wakeup.h"

using namespace std::chrono_literals;

namespace {

constexpr qsizetype maximumAttachments = 10;
constexpr qsizetype maximumConversationCharacters = 300'000;

// Counts graphemes, so a letter and its combining accent count once.
qsizetype characterCount(const QList<AssistantDocument> &documents)
{
    qsizetype count = 0;
    for (const AssistantDocument &document : documents)
        count += Unicode::graphemes(document.text).size();
    return count;
}

QStringList namesOf(const QList<AssistantDocument> &documents)
{
    QStringList names;
    for (const AssistantDocument &document : documents)
        names.append(document.name);
    return names;
}

}

AssistantModel::AssistantModel(AIServices &services)
    : m_services(services)
{
}

AssistantModel::~AssistantModel()
{
    // Either coroutine may resume after this object is gone; the stopped token makes it leave
    // before it touches a member.
    m_request.request_stop();
    m_reading.request_stop();
}

bool AssistantModel::send(const QString &text, const Scenario &scenario, const AIConfiguration &configuration)
{
    if (m_busy || isReading() || (Unicode::isBlank(text) && m_attachments.isEmpty()))
        return false;
    // The pending proposal derives from m_baseline. Refining it after the open scenario was edited
    // would build on an outdated version, so it has to be dropped first.
    if (m_baseline && *m_baseline != scenario) {
        m_error = "Le scénario a changé. Écartez la proposition pour repartir de sa version actuelle.";
        emit changed();
        return false;
    }
    const AssistantTurn turn{AssistantTurn::Role::User,
                             Unicode::isBlank(text) ? "Voici mes documents." : text.trimmed(),
                             std::exchange(m_attachments, {})};
    m_messages.append({turn.role, turn.content, namesOf(turn.documents)});
    m_error.clear();
    m_busy = true;
    // A stop source cannot be rearmed, so each request gets a new one. A cancelled request keeps
    // its own stopped token even while the next one runs.
    m_request = {};
    emit changed();
    // The first scenario is the one the model works on; the second becomes the baseline if a
    // proposal comes back.
    run({m_proposal.value_or(scenario), scenario, m_history + QList{turn}, configuration, m_request.get_token()});
    return true;
}

void AssistantModel::attach(const QStringList &paths)
{
    // Sampled before the paths are added, since isReading() looks at that same list.
    const bool wasReading = isReading();
    m_unreadPaths += paths;
    if (wasReading)
        return;
    m_error.clear();
    m_reading = {};
    emit changed();
    readFiles(m_reading.get_token());
}

void AssistantModel::removeAttachment(const AssistantDocument &document)
{
    m_attachments.removeIf([id = document.id](const AssistantDocument &pending) { return pending.id == id; });
    emit changed();
}

void AssistantModel::cancel()
{
    m_request.request_stop();
    if (std::exchange(m_busy, false))
        emit changed();
}

void AssistantModel::discard()
{
    dropProposal();
    record("Proposition écartée. Le scénario ouvert est conservé.");
}

void AssistantModel::applied()
{
    dropProposal();
    record(appliedNotice);
}

void AssistantModel::newConversation()
{
    dropProposal();
    m_reading.request_stop();
    m_unreadPaths.clear();
    m_attachments.clear();
    m_history.clear();
    m_messages.clear();
    emit changed();
}

void AssistantModel::beginCreation()
{
    if (m_messages.isEmpty())
        record(AssistantPlanning::welcome(m_services.settings.teacherProfile()));
}

// A request that was stopped may have outlived this object, and must not touch it.
QCoro::Task<> AssistantModel::run(Request request)
{
    const QString profile = m_services.settings.teacherProfile();
    try {
        const ModelAccess::Generate generate =
            co_await ModelAccess::open(m_services, request.configuration, request.stop);
        const AssistantReply reply =
            co_await AssistantConversation::reply(request.scenario, request.turns, profile, generate, request.stop);
        if (!request.stop.stop_requested())
            accept(reply, request);
    } catch (const UserError &error) {
        if (!request.stop.stop_requested())
            fail(error.message(), request);
    } catch (const CancellationError &) {
        if (!request.stop.stop_requested())
            fail({}, request);
    }
}

void AssistantModel::accept(const AssistantReply &reply, const Request &request)
{
    // A plain message leaves an earlier proposal pending. When one is replaced, send() has already
    // checked that the base equals the baseline, so the first baseline survives.
    if (reply.proposal) {
        m_proposal = reply.proposal;
        m_baseline = request.base;
    }
    m_history = request.turns;
    m_busy = false;
    record(reply.message);
}

void AssistantModel::fail(const QString &error, const Request &request)
{
    // Gives the documents back for another try, unless new ones were attached while the request
    // ran. send() put its turn last, so last() has an element.
    if (m_attachments.isEmpty())
        m_attachments = request.turns.last().documents;
    m_error = error;
    m_busy = false;
    emit changed();
}

QCoro::Task<> AssistantModel::readFiles(std::stop_token stop)
{
    // Files attached in the same turn of the event loop join this reading, whichever way the first files go, so
    // that their problems make one list and none is replaced before the pane could show it.
    try {
        co_await sleepFor(0ms, stop);
    } catch (const CancellationError &) {
        co_return;
    }
    QStringList problems;
    while (isReading() && m_attachments.size() < maximumAttachments) {
        emit changed();
        try {
            // A copy, because attach() may extend the list during the wait.
            const QString path = m_unreadPaths.first();
            const AssistantDocument document = co_await AssistantDocumentReader::read(path, stop);
            checkCancellation(stop);
            addAttachment(document);
        } catch (const UserError &error) {
            problems.append(error.message());
        } catch (const CancellationError &) {
            co_return;
        }
        // After newConversation() the list is empty or belongs to a newer reading, so a stopped
        // one must not remove anything from it.
        if (stop.stop_requested())
            co_return;
        m_unreadPaths.removeFirst();
    }
    // Paths remain here if the limit ended the loop: with 8 documents waiting and 3 new paths, two
    // are read and the third is reported.
    if (isReading())
        problems.append(QString::number(maximumAttachments) + " documents au plus par message.");
    m_unreadPaths.clear();
    m_error = problems.join('\n');
    emit changed();
}

void AssistantModel::addAttachment(const AssistantDocument &document)
{
    QList<AssistantDocument> all = m_attachments + QList{document};
    for (const AssistantTurn &turn : std::as_const(m_history))
        all += turn.documents;
    // Documents already answered count too: with 200,000 characters in the history and 60,000
    // waiting, one of 40,000 still fits and one of 40,001 is refused before it is added.
    if (characterCount(all) > maximumConversationCharacters)
        throw ScenarioError::invalid(
            "« " + document.name + " » dépasse la quantité de texte que l’assistant peut lire dans une conversation.");
    m_attachments.append(document);
}

void AssistantModel::dropProposal()
{
    // Comes first, so that a running request cannot bring a proposal back after the reset.
    cancel();
    m_proposal.reset();
    m_baseline.reset();
    m_error.clear();
}

void AssistantModel::record(const QString &text)
{
    m_messages.append({AssistantTurn::Role::Assistant, text});
    m_history.append({AssistantTurn::Role::Assistant, text});
    emit changed();
}
