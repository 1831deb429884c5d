/*
 * Builds two form sections, one to list or test models and one, behind a disclosure, for the
 * address, key and manual model name. The rows are created once and afterwards only shown, hidden,
 * enabled or relabelled. Both refresh methods work out that state afresh from the settings store,
 * the setup model and two switches held by the panel. A change in one of these four sources runs
 * both methods, so no handler needs to know which rows it affects.
 */
#include "ai/accounts/views/AIServerPanel.h"

#include "ai/accounts/views/ConnectionRow.h"
#include "ai/accounts/views/SettingsControls.h"
#include "ui/ChoicePicker.h"
#include "ui/Disclosure.h"
#include "ui/FormSection.h"
#include "ui/Label.h"
#include "ui/LineField.h"
#include "ui/Platform.h"
#include "ui/StatusMessage.h"
#include "ui/StudioButton.h"
#include "ui/Switch.h"

using namespace SettingsControls;

AIServerPanel::AIServerPanel(AISettingsStore &settings, AISetupModel &setup, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_setup(setup)
    , m_modelSection(new FormSection("Modèle"))
    , m_advancedSection(new FormSection)
{
    buildModelSection();
    buildAdvancedSection();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(sectionGap);
    column->addWidget(m_modelSection);
    column->addWidget(m_advancedSection);

    const auto refresh = [this] {
        refreshModelSection();
        refreshAdvancedSection();
    };
    // The button starts a different method in each mode, so a switch in either direction cancels
    // whatever attempt the former mode had started.
    m_manualModel.observe(this, [&setup](bool) { setup.cancel(); });
    // With the panel as context, Qt drops these connections when it is destroyed, which matters
    // because the settings and the setup model are held by reference and can outlive it.
    for (const ChangeNotifier *source :
         QList<const ChangeNotifier *>{&settings, &setup, m_advanced.notifier(), m_manualModel.notifier()})
        connect(source, &ChangeNotifier::changed, this, refresh);
    // The first pass has to follow both builders, since it uses the row pointers that they fill
    // in.
    refresh();
}

void AIServerPanel::buildModelSection()
{
    // The row swaps the button for the progress by itself, so the panel keeps the pointer only to
    // label, enable and expose the button.
    auto *connection = new ConnectionRow(m_setup, "Connexion…", Qt::AlignLeft);
    m_connect = connection->button();
    // The mode is read at the click, so the same button serves both methods without being
    // reconnected.
    connect(m_connect, &StudioButton::clicked, this, [this] {
        m_setup.connectService(m_manualModel.get() ? AISetupModel::Method::TestTypedModel
                                                   : AISetupModel::Method::ListModels);
    });
    m_status = new StatusMessage;

    m_modelRow = addFieldRow(m_modelSection, makeModelPicker(m_settings));
    m_hintRow = m_modelSection->addRow(
        new Label("Connectez le service pour afficher ses modèles.", TextStyle::Body, Ink::Secondary));
    m_modelSection->addRow(connection);
    m_modelSection->addRow(m_status);
}

void AIServerPanel::buildAdvancedSection()
{
    m_removeKey = new StudioButton({"Supprimer la clé enregistrée"}, StudioButton::Look::Destructive);
    connect(m_removeKey, &StudioButton::clicked, &m_setup, &AISetupModel::removeKey);
    m_resetEndpoint = new StudioButton({"Rétablir l’adresse par défaut"});
    // Once the stored address equals the default, refreshAdvancedSection() hides this button.
    connect(m_resetEndpoint, &StudioButton::clicked, this,
            [this] { m_settings.setEndpoint(m_settings.provider().defaultEndpoint()); });

    m_advancedSection->addRow(new Disclosure("Options avancées", m_advanced));
    m_endpointRow = addFieldRow(m_advancedSection, makeEndpointField(m_settings));
    m_keyRow = addFieldRow(m_advancedSection, makeKeyField("Clé API (si nécessaire)", m_setup));
    m_manualRow = m_advancedSection->addRow(new Switch("Saisir le modèle manuellement", m_manualModel));
    // Bound to the same setting as the picker: a typed name and a picked one replace each other.
    m_modelNameRow = addFieldRow(m_advancedSection, new LineField("Nom du modèle", chosenModel(m_settings)));
    m_advancedSection->addRow(m_removeKey);
    m_advancedSection->addRow(m_resetEndpoint);
}

void AIServerPanel::refreshModelSection()
{
    const bool isManual = m_manualModel.get();
    // A model chosen earlier counts even without a fetched list, because modelChoices() still
    // offers it. With an empty list and a stored "x", the picker holds the prompt and "x".
    const bool hasModels = !m_settings.models().isEmpty() || !m_settings.configuration().model.isEmpty();
    m_modelRow->setVisible(!isManual && hasModels);
    m_modelRow->setEnabled(!m_setup.busy());
    m_hintRow->setVisible(!isManual && !hasModels && m_setup.message().isEmpty());
    m_connect->setLabel({connectionTitle()});
    // Where a key is required, one made of spaces trims to nothing and leaves the button disabled.
    m_connect->setEnabled(!m_settings.provider().requiresKey() || !m_setup.key().trimmed().isEmpty());
    showOutcome(m_status, m_setup);
    m_modelSection->setFooter(isManual
                                  ? "Le test envoie un bref message, sans votre scénario. Le service peut le facturer."
                                  : "La détection récupère la liste des modèles sans envoyer votre scénario.");
}

void AIServerPanel::refreshAdvancedSection()
{
    const bool isOpen = m_advanced.get();
    const AIProvider provider = m_settings.provider();
    // AIServiceSection already shows the address of a Compatible provider, so a row here would
    // double it.
    m_endpointRow->setVisible(isOpen && provider != AIProvider::Compatible);
    m_keyRow->setVisible(isOpen && provider == AIProvider::LMStudio);
    m_manualRow->setVisible(isOpen);
    m_modelNameRow->setVisible(isOpen && m_manualModel.get());
    m_modelNameRow->setEnabled(!m_setup.busy());
    m_removeKey->setVisible(isOpen && provider != AIProvider::Ollama && !m_setup.key().isEmpty());
    m_resetEndpoint->setVisible(isOpen && m_settings.configuration().endpoint != provider.defaultEndpoint());
    m_advancedSection->setFooter(
        m_settings.configuration().isOnThisMac()
            ? Platform::wording("Les demandes et votre scénario restent sur ce Mac.")
            : "Votre scénario sera transmis à ce service uniquement lorsque vous solliciterez l’assistant.");
}

// Manual mode goes before a failure, and a failure before the rest. With no models and no message
// the title is "Connecter"; a list, or a message without failure, makes it "Actualiser les
// modèles".
QString AIServerPanel::connectionTitle() const
{
    if (m_manualModel.get())
        return "Vérifier la connexion";
    if (m_setup.failure())
        return "Réessayer";
    return m_settings.models().isEmpty() && m_setup.message().isEmpty() ? "Connecter" : "Actualiser les modèles";
}
