#pragma once

#include "ai/accounts/ConnectionModel.h"
#include "ai/clients/AIConfiguration.h"
#include "assistant/fieldhelp/FieldAIRequest.h"
#include "core/Binding.h"

struct AIServices;

/// Runs the requests of one field-help sheet, one at a time. It remembers the text that a proposal was made for,
/// so that the proposal never replaces any other.
class FieldAssistantModel : public ConnectionModel
{
    Q_OBJECT

public:
    explicit FieldAssistantModel(AIServices &services);

    /// Empty until a reply has come. The teacher may edit it.
    [[nodiscard]] Binding<QString> proposal();

    /// Why the last request failed; empty when it did not.
    [[nodiscard]] const QString &error() const { return message(); }

    /// Whether there is a proposal, and it was made for another text than this one.
    [[nodiscard]] bool isStale(const QString &text) const { return !m_proposal.isEmpty() && m_baseline != text; }

    [[nodiscard]] bool canApply(const QString &text) const;

    /// Does nothing while a request runs, or for one that lacks its text.
    void request(const FieldAIRequest &request, const AIConfiguration &configuration);

    /// Forgets the request and its result. A reply that is still to come is dropped.
    void reset();

private:
    [[nodiscard]] QCoro::Task<> generate(FieldAIRequest request, AIConfiguration configuration, std::stop_token stop);

    AIServices &m_services;
    QString m_proposal;
    std::optional<QString> m_baseline;
};
