/*
 * Turns differences between two snapshots of the settings and accounts into signals. A change in a
 * source queues compare(), which takes a new snapshot and emits what differs from the former one.
 * When several changes are queued together, the first comparison sees them all, and the later ones
 * may emit nothing but changed.
 */
#include "assistant/ModelWatcher.h"

#include "ai/accounts/AIServices.h"
#include "assistant/ModelAccess.h"

// snapshot() reads m_services, so that member must stay declared before m_seen.
ModelWatcher::ModelWatcher(AIServices &services, QObject *parent)
    : ChangeNotifier(parent)
    , m_services(services)
    , m_seen(snapshot())
{
    const ChangeNotifier *sources[] = {&services.settings, &services.chatgpt, &services.accounts};
    for (const ChangeNotifier *source : sources)
        connect(source, &ChangeNotifier::changed, this, &ModelWatcher::compare, Qt::QueuedConnection);
}

void ModelWatcher::prepareAccount()
{
    if (m_services.settings.provider().isAccountConnection())
        m_services.accounts.prepare();
}

bool ModelWatcher::Snapshot::interrupts(const Snapshot &former) const
{
    const AIProvider provider = configuration.kind();
    if (configuration != former.configuration)
        return true;
    if (provider == AIProvider::ChatGPT) {
        // The same account may change its other details without interrupting a request, as long as
        // it is still connected.
        const bool staysConnected =
            account && former.account && account->id == former.account->id && account->connected;
        return (isSigningIn && !former.isSigningIn) || (account != former.account && !staysConnected);
    }
    if (provider == AIProvider::Claude)
        return former.isClaudeEnabled && !isClaudeEnabled;
    // Only the loss of readiness interrupts; gaining it does not.
    return provider.usesACP() && former.isReady && !isReady;
}

ModelWatcher::Snapshot ModelWatcher::snapshot() const
{
    return {.configuration = m_services.settings.configuration(),
            .account = m_services.chatgpt.activeAccount(),
            .isReady = ModelAccess::isReady(m_services),
            .isSigningIn = m_services.chatgpt.signingIn(),
            .isClaudeEnabled = m_services.settings.claudeEnabled()};
}

void ModelWatcher::compare()
{
    // The new snapshot is stored before any signal, so a slot that reaches this object finds the
    // current state.
    const Snapshot former = std::exchange(m_seen, snapshot());
    if (m_seen.interrupts(former))
        emit interrupted();
    emit changed();
    if (m_seen.configuration.kind() != former.configuration.kind())
        emit providerChanged();
    if (m_seen.isReady && !former.isReady)
        emit becameReady();
}
