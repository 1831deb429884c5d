#pragma once

#include "assistant/ModelAccess.h"
#include "assistant/attachments/AssistantDocument.h"
#include "model/Scenario.h"

/// One turn of the conversation, as the model reads it.
struct AssistantTurn
{
    enum class Role { User, Assistant };

    Role role;
    QString content;
    QList<AssistantDocument> documents;
};

struct AssistantReply
{
    QString message;
    std::optional<Scenario> proposal;
};

/// One request of the assistant: up to seven calls of the model, each of which is told everything.
namespace AssistantConversation {

/// `history` ends with the teacher's new message. Tool calls and rejected proposals are answered here; what comes
/// out is a message, perhaps with a valid proposal, or a `UserError`.
[[nodiscard]] QCoro::Task<AssistantReply> reply(Scenario scenario, QList<AssistantTurn> history, QString profile,
                                                ModelAccess::Generate generate, std::stop_token stop = {});

}
