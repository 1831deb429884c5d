/*
 * Builds the settings form for the account and model of the chosen provider, and keeps it in step
 * with the services. The constructor creates every row once, for all providers; from then on
 * `refresh` decides which are shown, enabled and with what text. It runs whenever the settings,
 * the ChatGPT accounts or the connections report a change. Clicks go to the connections or the
 * browser and do not alter the form themselves, so what the user sees follows from the services'
 * state.
 */
#include "ai/accounts/views/AIAccountSettingsPanel.h"

#include "ai/accounts/views/ConnectionRow.h"
#include "ai/accounts/views/SettingsControls.h"
#include "ai/clients/AIAddresses.h"
#include "ui/ChoicePicker.h"
#include "ui/FormSection.h"
#include "ui/Label.h"
#include "ui/StatusMessage.h"
#include "ui/StudioButton.h"

using namespace SettingsControls;

namespace {

/// Enough of a client identifier to tell two registrations of one address apart.
constexpr int shownIDLength = 6;

QString nameOf(const ChatGPTAccountInfo &account)
{
    return account.email.value_or("Compte ChatGPT");
}

/// The active account, while ChatGPT is the chosen provider.
std::optional<ChatGPTAccountInfo> shownChatGPTAccount(const AIServices &services)
{
    return services.settings.provider() == AIProvider::ChatGPT ? services.chatgpt.activeAccount() : std::nullopt;
}

// An active account is not enough: it must also be connected. With another provider chosen the
// answer is false, whatever ChatGPT accounts exist.
bool isSignedInToChatGPT(const AIServices &services)
{
    const std::optional<ChatGPTAccountInfo> account = shownChatGPTAccount(services);
    return account && account->connected;
}

// Readiness is tested first, so a ready provider offers a refresh. A ChatGPT account that is
// connected but not ready gets "Autoriser mon abonnement"; one that is not connected gets
// "Continuer avec ChatGPT".
QString connectionTitle(const AIServices &services)
{
    const AIProvider provider = services.settings.provider();
    if (services.accounts.isReady())
        return provider == AIProvider::ChatGPT ? "Actualiser les modèles" : "Actualiser";
    if (provider == AIProvider::ChatGPT)
        return isSignedInToChatGPT(services) ? "Autoriser mon abonnement" : "Continuer avec ChatGPT";
    if (provider.usesACP())
        return QString("Continuer avec ") + (provider == AIProvider::Grok ? "Grok" : "Google");
    return "Continuer avec Claude";
}

// The last text is for Claude, so a new provider that matches neither test would get it too.
QString footer(AIProvider provider)
{
    if (provider.usesACP())
        return "Installez " + provider.agentName()
               + ", puis connectez votre compte dans le navigateur. Les droits et quotas de votre abonnement s’appliquent.";
    if (provider == AIProvider::ChatGPT)
        return "La connexion s’ouvre dans votre navigateur. L’accès à l’abonnement dépend de votre compte et de votre autorisation.";
    return "Une version récente de Claude Code est nécessaire. L’application ne lit ni ne conserve ses jetons.";
}

// The label has no parent yet; it gets one when it is added to a row, which `showValue` depends
// on.
Label *makeValue()
{
    auto *value = new Label({}, TextStyle::Body, Ink::Secondary);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return value;
}

/// The row of the value goes away with its text.
void showValue(Label *value, const QString &text)
{
    value->setText(text);
    // Hides the parent, so the label must already be in a row, and whatever shares that row
    // disappears too.
    value->parentWidget()->setVisible(!text.isEmpty());
}

// The stretch pushes the two widgets to opposite edges. The layout is returned without a parent,
// for the section to take.
QLayout *apart(QWidget *first, QWidget *last)
{
    auto *row = new QHBoxLayout;
    row->addWidget(first);
    row->addStretch();
    row->addWidget(last);
    return row;
}

StudioButton *makeSecondaryButton(const QString &title)
{
    return new StudioButton({title}, StudioButton::Look::Bordered, StudioButton::Size::Small);
}

}

AIAccountSettingsPanel::AIAccountSettingsPanel(AIServices &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_section(new FormSection("Compte et modèle"))
{
    // Rows appear in the order they are added, so these calls set the layout of the form.
    addAccountRows();
    m_modelRow = addFieldRow(m_section, makeModelPicker(services.settings));
    addActionRows();
    m_status = new StatusMessage;
    m_section->addRow(m_status);

    auto *privacy = new Label("Votre scénario est transmis au service choisi lorsque vous sollicitez l’assistant.",
                              TextStyle::Caption, Ink::Secondary);
    privacy->setWordWrap(true);
    auto *privacySection = new FormSection;
    privacySection->addRow(privacy);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(sectionGap);
    column->addWidget(m_section);
    column->addWidget(privacySection);

    // All three are needed: the rows combine the provider, the ChatGPT accounts and the state of
    // the connection.
    for (const ChangeNotifier *source :
         QList<const ChangeNotifier *>{&services.settings, &services.chatgpt, &services.accounts})
        connect(source, &ChangeNotifier::changed, this, &AIAccountSettingsPanel::refresh);
    // The rows were created with empty values and no choices; this gives them their first state.
    refresh();
}

void AIAccountSettingsPanel::addAccountRows()
{
    // Reads the active account's identifier, or that of a default account info when there is none.
    // A choice goes through the connections instead of being written to the ChatGPT accounts
    // directly.
    const Binding<QString> activeID(
        [&chatgpt = m_services.chatgpt] { return chatgpt.activeAccount().value_or(ChatGPTAccountInfo()).id; },
        std::bind_front(&AIAccountConnections::selectChatGPTAccount, &m_services.accounts), &m_services.chatgpt);
    // The choices are left empty here, as `refreshAccountRows` replaces them at each change.
    m_accountPicker = new ChoicePicker("Compte", {}, activeID);
    m_accountName = makeValue();
    m_agentName = makeValue();
    m_plan = new Label({}, TextStyle::Callout, Ink::Secondary);
    StudioButton *usage = makeLink("Gérer l’utilisation");
    connect(usage, &StudioButton::clicked, this,
            [this] { m_services.environment.openBrowser(QUrl(AIAddresses::chatGPTUsage)); });

    // The picker and the name below are alternatives under the same title: `refreshAccountRows`
    // shows one of them at most.
    addFieldRow(m_section, m_accountPicker);
    m_section->addRow("Compte", m_accountName);
    m_section->addRow("Connexion", m_agentName);
    // The link needs no field of its own, since it is shown and hidden with the row of `m_plan`.
    m_section->addRow(apart(m_plan, usage));
}

void AIAccountSettingsPanel::addActionRows()
{
    AIAccountConnections &accounts = m_services.accounts;
    auto *connection = new ConnectionRow(accounts, "Connexion en cours…", Qt::AlignRight);
    // The button belongs to the connection row; this pointer serves to change its title and to
    // expose it.
    m_connect = connection->button();
    StudioButton *another = makeSecondaryButton("Autre compte");
    m_signOut = makeSecondaryButton("Se déconnecter");
    m_remove = makeSecondaryButton("Retirer ce compte de l’application");
    connect(m_connect, &StudioButton::clicked, this, [&accounts] { accounts.connectAccount(); });
    connect(another, &StudioButton::clicked, this,
            [&accounts] { accounts.connectAccount(ChatGPTAuth::Account::Another); });
    // Both buttons do the same thing. They differ in their title and in when `refreshActionRows`
    // shows them.
    for (const StudioButton *button : {m_signOut, m_remove})
        connect(button, &StudioButton::clicked, &accounts, &AIAccountConnections::disconnectAccount);

    m_section->addRow(connection);
    // The row's widget is kept so that both buttons can be hidden or disabled together.
    m_chatGPTActions = m_section->addRow(apart(another, m_signOut));
    m_section->addRow(m_remove);
}

// Safe to repeat at any time, as it recomputes everything from the services and keeps no earlier
// state.
void AIAccountSettingsPanel::refresh()
{
    const AIAccountConnections &accounts = m_services.accounts;
    refreshAccountRows();
    refreshActionRows();
    // A provider can be ready before it has any models; an empty picker is not shown.
    m_modelRow->setVisible(accounts.isReady() && !m_services.settings.models().isEmpty());
    // Keeps the account and the model from changing under a running operation. Disabling a Qt
    // widget also disables its children, so this covers the two buttons in `m_chatGPTActions`.
    for (QWidget *control : QWidgetList{m_accountPicker, m_modelRow, m_chatGPTActions, m_remove})
        control->setEnabled(!accounts.busy());
    // The keyring's error is passed along with the outcome of the connection, because it is kept
    // apart from the connection's own message.
    showOutcome(m_status, accounts, m_services.chatgpt.storageError());
    m_section->setFooter(footer(m_services.settings.provider()));
}

void AIAccountSettingsPanel::refreshAccountRows()
{
    const AIProvider provider = m_services.settings.provider();
    const bool isReady = m_services.accounts.isReady();
    const std::optional<ChatGPTAccountInfo> active = shownChatGPTAccount(m_services);

    QList<Choice> choices;
    // The end of the identifier separates accounts with the same address: one ending in "4f9a2c"
    // is listed as its name followed by " · 4f9a2c". An identifier shorter than six characters is
    // shown whole.
    for (const ChatGPTAccountInfo &account : m_services.chatgpt.accounts())
        choices.append({account.id, nameOf(account) + " · " + account.id.right(shownIDLength)});
    m_accountPicker->setChoices(choices);
    // Hides the row, title included. One account leaves nothing to choose, so its name is shown as
    // plain text below.
    m_accountPicker->parentWidget()->setVisible(active && choices.size() > 1);

    // The dereference relies on a ready Claude connection having an account, so the readiness test
    // must come first.
    if (provider == AIProvider::Claude && isReady)
        showValue(m_accountName, m_services.accounts.claudeAccount()->email.value_or("Compte Claude"));
    else
        showValue(m_accountName, active && choices.size() == 1 ? nameOf(*active) : "");
    showValue(m_agentName, provider.usesACP() && isReady ? provider.agentName() : "");

    // Readiness may concern another provider here, which does no harm: the row is hidden unless a
    // ChatGPT account is signed in.
    const QString plan = isReady ? "Abonnement ChatGPT activé" : "Autorisation de l’abonnement nécessaire";
    m_plan->setIcon(isReady ? "done" : "info");
    showValue(m_plan, isSignedInToChatGPT(m_services) ? plan : "");
}

void AIAccountSettingsPanel::refreshActionRows()
{
    const AIProvider provider = m_services.settings.provider();
    const bool isChatGPT = provider == AIProvider::ChatGPT;
    m_connect->setLabel({connectionTitle(m_services)});
    m_chatGPTActions->setVisible(isChatGPT);
    // The button sits inside `m_chatGPTActions`, so it needs that row to be visible as well.
    m_signOut->setVisible(isSignedInToChatGPT(m_services));
    // Readiness alone is enough for Claude, Grok or Google. For ChatGPT the button depends on the
    // subscription services of the settings, and for the others those keep it available even when
    // the connection is not ready.
    m_remove->setVisible((!isChatGPT && m_services.accounts.isReady())
                         || m_services.settings.subscriptionServices().contains(provider));
}
