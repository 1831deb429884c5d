/*
 * Carries one request to the model through to a final reply, asking again as long as the model
 * calls tools or proposes a scenario that fails validation. Each call sends one self-contained
 * message with the conversation, the working scenario, its analysis and the exchanges so far. The
 * answer is cut down to its JSON object and handed to Request::take(), which returns a reply or
 * records an exchange for the next round. Malformed answers and exhausted steps end the request
 * with an exception.
 */
#include "assistant/AssistantConversation.h"

#include "assistant/AssistantPrompt.h"
#include "assistant/AssistantTools.h"
#include "assistant/ModelReply.h"
#include "core/FrenchNumber.h"
#include "core/JSON.h"
#include "core/Unicode.h"
#include "model/ScenarioError.h"
#include "platform/Cancellation.h"

namespace {

// Applies both to the context sent and to the answer received.
constexpr qsizetype maximumBytes = 20'000'000;
// Counts recorded exchanges, not calls: after six of them the model gets a seventh call, which
// must bring a final reply.
constexpr qsizetype maximumExchanges = 6;

ScenarioError invalidExchange()
{
    return ScenarioError::invalid(
        "Le modèle n’a pas renvoyé un échange valide. Réessayez ou choisissez un autre modèle.");
}

// Sent back as the result of an exchange, so that the model can read why it failed and try again.
JSONObject refusal(const QString &reason)
{
    return {{"error", reason}};
}

JSONObject encoded(const AssistantTurn &turn)
{
    JSONArray documents;
    for (const AssistantDocument &document : turn.documents) {
        JSONObject entry{{"name", document.name}, {"text", document.text}};
        if (document.truncated)
            entry.set("truncated", true);
        documents.append(entry);
    }
    JSONObject fields{{"role", turn.role == AssistantTurn::Role::User ? "user" : "assistant"},
                      {"content", turn.content}};
    if (!documents.isEmpty())
        fields.set("documents", documents);
    return fields;
}

QString context(const Scenario &scenario, const QList<AssistantTurn> &history, const JSONArray &exchanges)
{
    JSONArray conversation;
    for (const AssistantTurn &turn : history)
        conversation.append(encoded(turn));
    const QByteArray bytes = JSON::compact(JSONObject{{"conversation", conversation},
                                                      {"scenario", scenario.fields},
                                                      {"analysis", AssistantTools::analysis(scenario)},
                                                      {"tool_exchanges", exchanges}});
    if (bytes.size() > maximumBytes)
        throw ScenarioError::invalid(
            "L’échange est trop volumineux. Commencez une nouvelle conversation ou réduisez le scénario.");
    return QString::fromUtf8(bytes);
}

/// Models wrap their object in prose, however firmly they are asked not to.
JSONObject object(const QString &answer)
{
    // Braces are searched in UTF-8 bytes, where neither can be part of a longer character.
    const QByteArray bytes = ModelReply::unfenced(answer).value_or("").toUtf8();
    const qsizetype first = bytes.indexOf('{');
    const qsizetype last = bytes.lastIndexOf('}');
    // The last test also covers a missing closing brace, where last is -1.
    if (bytes.size() > maximumBytes || first < 0 || last < first)
        throw invalidExchange();
    // Keeps everything from the first brace to the last: with braces at bytes 8 and 27, that is 27
    // - 8 + 1 = 20 bytes. Two objects side by side come out as one slice, which does not parse and
    // is refused.
    const JSONValue value = JSON::parseOrNull(bytes.sliced(first, last - first + 1));
    if (!value.isObject())
        throw invalidExchange();
    return value.toObject();
}

QString message(const JSONObject &answer)
{
    QString text = answer["message"].toString();
    if (Unicode::isBlank(text))
        throw invalidExchange();
    return text;
}

// Stands in for the model's own words when it sends a bare scenario.
QString summary(const Scenario &scenario)
{
    return "Proposition prête : " + scenario.name() + ", " + QString::number(scenario.moments().size()) + " moments, "
           + FrenchNumber::format(scenario.duration()) + " min.";
}

/// What one request remembers between two calls of the model.
class Request
{
public:
    explicit Request(const Scenario &reference)
        : m_reference(reference)
        , m_workingCopy(reference)
    {
    }

    [[nodiscard]] QString userMessage(const QList<AssistantTurn> &history) const
    {
        return context(m_workingCopy, history, m_exchanges);
    }

    /// Nothing when the model is to be asked again.
    [[nodiscard]] std::optional<AssistantReply> take(const JSONObject &answer)
    {
        // Accepts a scenario sent without its envelope, recognised by its own members.
        if (!answer.contains("kind") && answer.contains("meta") && answer.contains("sessions")) {
            const Scenario proposal = AssistantTools::validated({answer}, m_reference);
            return AssistantReply{summary(proposal), proposal};
        }
        const QString kind = answer["kind"].toString();
        if (kind == "message")
            return takeMessage(answer);
        if (kind == "proposal")
            return takeProposal(answer);
        if (kind != "tool")
            throw invalidExchange();
        runTool(answer);
        return std::nullopt;
    }

private:
    std::optional<AssistantReply> takeMessage(const JSONObject &answer)
    {
        const QString text = message(answer);
        // A message right after a rejected proposal would refer to something the teacher never
        // saw, so it is sent back once. The flag is cleared in the same step: rejected proposal,
        // message sent back, next message delivered. With no steps left, the message is delivered
        // at once.
        if (!std::exchange(m_owesCorrection, false) || !hasStepsLeft())
            return AssistantReply{text};
        respond(
            answer,
            refusal(
                "L’enseignant n’a reçu ni ce message ni la proposition rejetée. Fournis maintenant la proposition corrigée (kind=proposal avec scenario), ou ta question s’il manque vraiment une information."));
        return std::nullopt;
    }

    std::optional<AssistantReply> takeProposal(const JSONObject &answer)
    {
        // Read outside the try block: a proposal without a message ends the request instead of
        // being sent back for correction.
        const QString text = message(answer);
        const JSONValue *given = answer.find("scenario");
        try {
            if (given && !given->isObject())
                throw ScenarioError::invalid("Le scénario proposé doit être un objet JSON.");
            // Without a scenario member, the proposal is the working copy as the tools have left
            // it. An explicit null counts as given and is refused above.
            const Scenario candidate = given ? Scenario{given->toObject()} : m_workingCopy;
            return AssistantReply{text, AssistantTools::validated(candidate, m_reference)};
        } catch (const ScenarioError &error) {
            // Throws out of the handler when the steps are used up, as the model would have no
            // call left to correct itself.
            checkStepsLeft();
            respond(answer, refusal(error.message()));
            m_owesCorrection = true;
            return std::nullopt;
        }
    }

    void runTool(const JSONObject &answer)
    {
        // Checked before the tool runs, since its result could no longer be sent back.
        checkStepsLeft();
        if (!answer["name"].isString() || !answer["arguments"].isObject())
            throw invalidExchange();
        try {
            respond(answer, AssistantTools::run(answer["name"].toString(), answer["arguments"].toObject(),
                                                m_workingCopy, m_reference));
        } catch (const ScenarioError &error) {
            // The tool's own errors go to the model as a result, whereas a call without a name or
            // arguments has already ended the request.
            respond(answer, refusal(error.message()));
        }
    }

    void respond(const JSONObject &answer, const JSONObject &result)
    {
        // Keeps the model's answer beside the result, since the next call knows of earlier ones
        // only through this list. Each entry uses up one step.
        m_exchanges.append(JSONObject{{"assistant", answer}, {"result", result}});
    }

    [[nodiscard]] bool hasStepsLeft() const { return m_exchanges.size() < maximumExchanges; }

    void checkStepsLeft() const
    {
        if (!hasStepsLeft())
            throw ScenarioError::invalid(
                "L’assistant n’a pas terminé sa proposition dans le nombre d’étapes prévu. Précisez votre demande ou demandez une modification plus courte.");
    }

    Scenario m_reference;
    // Given to the tools and sent again in the next message, while proposals are validated against
    // m_reference.
    Scenario m_workingCopy;
    JSONArray m_exchanges;
    bool m_owesCorrection = false;
};

}

// The parameters are taken by value so that they live in the coroutine's frame while it is
// suspended.
QCoro::Task<AssistantReply> AssistantConversation::reply(Scenario scenario, QList<AssistantTurn> history,
                                                         QString profile, ModelAccess::Generate generate,
                                                         std::stop_token stop)
{
    const QString system = AssistantPrompt::dialogue() + AssistantPrompt::profile(profile);
    Request request(scenario);
    std::optional<AssistantReply> result;
    while (!result) {
        checkCancellation(stop);
        const QString user = request.userMessage(history);
        const QString answer = co_await generate(system, user);
        // Checked again because the stop may have come during the wait; a late answer must not run
        // a tool or become a reply.
        checkCancellation(stop);
        result = request.take(object(answer));
    }
    co_return *result;
}
