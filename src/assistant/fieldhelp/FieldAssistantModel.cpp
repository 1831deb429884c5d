/*
 * Runs a request for one field and holds its proposal together with the text it was made for.
 * request() clears the former state, records the new baseline and starts generate(), which fills
 * the proposal only once the reply has been read.
 */
#include "assistant/fieldhelp/FieldAssistantModel.h"

#include "assistant/ModelAccess.h"
#include "core/Unicode.h"
#include "platform/Cancellation.h"

FieldAssistantModel::FieldAssistantModel(AIServices &services)
    : m_services(services)
{
}

Binding<QString> FieldAssistantModel::proposal()
{
    const auto edit = [this](const QString &text) {
        m_proposal = text;
        emit changed();
    };
    return {[this] { return m_proposal; }, edit, this};
}

bool FieldAssistantModel::canApply(const QString &text) const
{
    // Before any request the baseline is unset, which equals no text, not even an empty one.
    return !busy() && m_baseline == text && !Unicode::isBlank(m_proposal);
}

void FieldAssistantModel::request(const FieldAIRequest &request, const AIConfiguration &configuration)
{
    if (busy() || !request.canGenerate())
        return;
    // This must come before the baseline is recorded, since it clears that too.
    reset();
    m_baseline = request.original;
    perform(std::bind_front(&FieldAssistantModel::generate, this, request, configuration));
}

void FieldAssistantModel::reset()
{
    m_proposal.clear();
    m_baseline.reset();
    cancel();
    setMessage({});
}

// The parameters are taken by value because the coroutine goes on after its caller has returned.
QCoro::Task<> FieldAssistantModel::generate(FieldAIRequest request, AIConfiguration configuration, std::stop_token stop)
{
    const QString system = request.system();
    const QString user = request.user();
    const ModelAccess::Generate ask = co_await ModelAccess::open(m_services, configuration, stop);
    const QString reply = co_await ask(system, user);
    // The check stands before the assignment, so that a late reply does not fill a proposal that
    // reset() has cleared.
    checkCancellation(stop);
    m_proposal = FieldAIRequest::text(reply);
}
