/*
 * Lets the teacher choose a provider and shows beneath it what that choice calls for: advice, an
 * address, a key or a link. The fields write to the settings store and the setup model, while
 * refresh() derives the state of the rows from the current provider. It runs at the end of
 * construction, when the settings or the accounts change, and when the window is activated.
 */
#include "ai/accounts/views/AIServiceSection.h"

#include "ai/accounts/views/SettingsControls.h"
#include "ai/clients/SubscriptionCLIClient.h"
#include "core/Result.h"
#include "ui/ChoicePicker.h"
#include "ui/Label.h"
#include "ui/LineField.h"
#include "ui/Platform.h"
#include "ui/StudioButton.h"

using namespace SettingsControls;

namespace {

ChoicePicker::Group group(const QString &title, const QList<AIProvider> &providers)
{
    ChoicePicker::Group group{title};
    for (const AIProvider provider : providers)
        group.choices.append({provider.rawValue(), provider.label()});
    return group;
}

ChoicePicker *makeProviderPicker(AISettingsStore &settings)
{
    using enum AIProvider::Case;
    // The picker works with strings, so the binding converts both ways. An id that matches no
    // provider selects Compatible.
    const Binding<QString> provider(
        [&settings] { return settings.provider().rawValue(); },
        [&settings](const QString &id) { settings.selectProvider(AIProvider::fromRawValue(id).value_or(Compatible)); },
        &settings);
    auto *picker = new ChoicePicker("Service", {}, provider);
    // The picker offers only what is listed here: a new provider has to join a group to be
    // selectable.
    picker->setGroups({group("Avec votre compte", {ChatGPT, Claude, Antigravity, Grok}),
                       group(Platform::wording("Sur ce Mac"), {Ollama, LMStudio}),
                       group("Avec une clé API", {OpenAI, Mistral}), group({}, {Compatible})});
    return picker;
}

// Providers that use ACP share one sentence and are answered before the table is consulted. One
// found in neither place gets an empty string, which makes refresh() hide the label.
QString guidance(AIProvider provider)
{
    if (provider.usesACP())
        return "Utilisez votre compte avec " + provider.agentName() + ", sans clé API.";
    static const QHash<AIProvider, QString> texts{
        {AIProvider::ChatGPT, "Utilisez votre abonnement ChatGPT, sans clé API."},
        {AIProvider::Claude, "Connectez votre compte avec Claude Code. Il gère lui-même votre connexion."},
        {AIProvider::Ollama, "Ouvrez Ollama avec un modèle téléchargé. Ses modèles sont détectés automatiquement."},
        {AIProvider::LMStudio, "Chargez un modèle dans LM Studio et activez son serveur local."},
    };
    return texts.value(provider);
}

/// The link to the provider's setup page; empty when it would be of no use.
QString linkTitle(AIProvider provider)
{
    // The install link is offered only while the lookup of the executable fails. Once the tool is
    // found, the later cases decide.
    if (provider == AIProvider::Claude && !Result<QString>::of([] { return ClaudeCodeClient::executable(); }))
        return "Installer Claude Code";
    if (provider.usesACP() && !Result<QString>::of([=] { return SubscriptionCLIClient::executable(provider); }))
        return "Installer " + provider.agentName();
    // Nothing is looked up for a local provider, so its install link stays even when the
    // application is there.
    if (provider.isLocal())
        return "Installer " + provider.label();
    return provider.requiresKey() ? "Obtenir une clé API" : "";
}

}

AIServiceSection::AIServiceSection(AIServices &services, AISetupModel &setup, QWidget *parent)
    : FormSection("Assistant IA", parent)
    , m_services(services)
    , m_picker(makeProviderPicker(services.settings))
    , m_guidance(new Label({}, TextStyle::Callout, Ink::Secondary))
    , m_link(makeLink())
{
    m_guidance->setWordWrap(true);
    addRow("Service", m_picker);
    addRow(m_guidance);
    m_endpointRow = addFieldRow(this, makeEndpointField(services.settings));
    // Both key rows edit the same key in the setup model and differ only in their label, which is
    // fixed when the row is made; refresh() picks the row to show.
    m_requiredKeyRow = addFieldRow(this, makeKeyField("Clé API", setup));
    m_optionalKeyRow = addFieldRow(this, makeKeyField("Clé API (si nécessaire)", setup));
    addRow(m_link);

    // The provider is read at the click, not captured, so the link follows the current choice.
    // Without a setup page the click does nothing.
    connect(m_link, &StudioButton::clicked, this, [&services] {
        if (const std::optional<QUrl> page = services.settings.provider().setupURL())
            services.environment.openBrowser(*page);
    });
    connect(&services.settings, &ChangeNotifier::changed, this, &AIServiceSection::refresh);
    connect(&services.accounts, &ChangeNotifier::changed, this, &AIServiceSection::refresh);
    refresh();
}

// linkTitle() asks for the executables again at each refresh, which is how the install link can go
// away here. The event still goes to the base class afterwards.
bool AIServiceSection::event(QEvent *event)
{
    // The teacher may be back from installing a tool.
    if (event->type() == QEvent::WindowActivate)
        refresh();
    return FormSection::event(event);
}

void AIServiceSection::refresh()
{
    const AIProvider provider = m_services.settings.provider();
    const bool isCompatible = provider == AIProvider::Compatible;
    // Only work on the accounts locks the picker; a busy setup model leaves it enabled.
    m_picker->setEnabled(!m_services.accounts.busy());
    m_guidance->setText(guidance(provider));
    m_guidance->setVisible(!m_guidance->text().isEmpty());
    m_endpointRow->setVisible(isCompatible);
    m_requiredKeyRow->setVisible(provider.requiresKey());
    m_optionalKeyRow->setVisible(isCompatible);
    m_link->setLabel({linkTitle(provider), "external"});
    m_link->setVisible(!m_link->title().isEmpty());
    setFooter(provider.requiresKey() || isCompatible ? "La clé est enregistrée dans le Trousseau lors de la connexion."
                                                     : "");
}
