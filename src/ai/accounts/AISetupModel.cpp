/*
 * Drives the set-up of a provider by its address and key. The public methods hand a coroutine to
 * `perform` with all but its stop token bound. Preparing loads the stored key and may go straight
 * on to connect, while connecting asks the service first, then saves the key and updates the model
 * list. Each coroutine copies the configuration before it waits. After a wait, loading and
 * connecting compare that copy with the settings, so that an answer for an earlier choice is
 * dropped.
 */
#include "ai/accounts/AISetupModel.h"

#include "ai/accounts/AIServices.h"
#include "ai/clients/AIClient.h"
#include "core/Result.h"
#include "model/ScenarioError.h"

namespace {

QString discoveryMessage(const AISettingsStore &settings)
{
    // An empty list is judged by where the provider runs: a local one needs a model loaded into
    // it, a remote one needs account access or a model typed by hand.
    if (!settings.models().isEmpty())
        return settings.configuration().model.isEmpty() ? "Service connecté. Choisissez votre modèle."
                                                        : "Service connecté. Votre modèle est sélectionné.";
    if (settings.provider().isLocal())
        return "Aucun modèle disponible. Téléchargez et chargez un modèle dans " + settings.provider().label()
               + ", puis actualisez.";
    return "Aucun modèle de conversation disponible. Vérifiez les accès de votre compte ou saisissez un modèle dans les options avancées.";
}

bool hasValidAddress(const AIConfiguration &configuration)
{
    // `baseURL()` throws for an address it cannot use, and `Result` turns that into a false here.
    return bool(Result<QUrl>::of([&] { return configuration.baseURL(); }));
}

}

AISetupModel::AISetupModel(AIServices &services)
    : m_services(services)
{
}

void AISetupModel::setKey(const QString &key)
{
    if (key == m_key)
        return;
    m_key = key;
    // An operation already running was started with the old key, so its outcome no longer applies.
    // Setting an identical key returns above and leaves it running.
    cancel();
    setMessage({});
}

void AISetupModel::prepare(Detection detection)
{
    // Cleared before the load begins, so the key of the previous configuration is not shown or
    // used while the keyring answers.
    m_key.clear();
    perform(std::bind_front(&AISetupModel::loadKey, this, detection));
}

void AISetupModel::connectService(Method method)
{
    perform(std::bind_front(&AISetupModel::establish, this, method));
}

void AISetupModel::removeKey()
{
    perform(std::bind_front(&AISetupModel::deleteKey, this));
}

QCoro::Task<> AISetupModel::loadKey(Detection detection, std::stop_token stop)
{
    const AIConfiguration configuration = m_services.settings.configuration();
    if (!hasValidAddress(configuration))
        co_return;
    const QString stored = co_await m_services.credentials.storedKey(configuration);
    // The choice may have changed during the wait, and the key must not land in the field of
    // another account. `ListModels` leaves the model out of the comparison.
    checkStillChosen(configuration, Method::ListModels, stop);
    m_key = stored;
    if (!stored.isEmpty())
        emit changed();
    // Only a local provider on this Mac is contacted without the teacher asking for it.
    if (detection == Detection::LocalServer && configuration.kind().isLocal() && configuration.isOnThisMac())
        co_await establish(Method::ListModels, stop);
}

QCoro::Task<> AISetupModel::establish(Method method, std::stop_token stop)
{
    const AIConfiguration configuration = m_services.settings.configuration();
    // The trimmed text is what is sent and saved; `m_key` keeps what was typed.
    const QString key = m_key.trimmed();
    if (configuration.kind().isAccountConnection())
        co_return;
    if (configuration.kind().requiresKey() && key.isEmpty())
        throw ScenarioError::invalid("Collez votre clé API pour connecter ce service.");

    QList<AIModel> models;
    if (method == Method::TestTypedModel)
        co_await AIClient::checkConnection(configuration, key, m_services.environment.session, stop);
    else
        models = co_await AIClient::models(configuration, key, m_services.environment.session, stop);
    // Checked on both sides of the save: before it, so that a key is not stored for an abandoned
    // choice, and after it, because the save is itself a wait.
    checkStillChosen(configuration, method, stop);
    co_await m_services.credentials.saveKey(key, configuration);
    checkStillChosen(configuration, method, stop);

    if (method == Method::TestTypedModel) {
        setMessage("Connexion vérifiée. Votre modèle est prêt.");
    } else {
        // Must come before the message, which reads the new list from the settings.
        m_services.settings.acceptModels(models, configuration);
        setMessage(discoveryMessage(m_services.settings));
    }
}

QCoro::Task<> AISetupModel::deleteKey(std::stop_token stop)
{
    const AIConfiguration configuration = m_services.settings.configuration();
    co_await m_services.credentials.saveKey("", configuration);
    checkCancellation(stop);
    m_key.clear();
    setMessage("Clé supprimée du Trousseau.");
}

void AISetupModel::checkStillChosen(const AIConfiguration &configuration, Method method,
                                    const std::stop_token &stop) const
{
    checkCancellation(stop);
    // A reference to the current settings, compared with the copy taken at the start. With
    // `TestTypedModel` the model counts too, since the success message speaks of that very model.
    const AIConfiguration &chosen = m_services.settings.configuration();
    if (chosen.accountTag() != configuration.accountTag()
        || (method == Method::TestTypedModel && chosen.model != configuration.model))
        throw CancellationError();
}
