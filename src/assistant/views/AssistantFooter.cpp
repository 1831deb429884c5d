/*
 * Builds the blocks below the conversation and keeps each in step with the pane's state. Every add
 * method appends to the column, so the order of the calls in the constructor is the order on
 * screen, and the column must exist before the first of them. The blocks are built once; callbacks
 * given to follow() then show, hide or reword them. Clicks that concern settings are passed on as
 * a signal of the pane state.
 */
#include "assistant/views/AssistantFooter.h"

#include "ai/accounts/AIServices.h"
#include "ai/clients/AIAddresses.h"
#include "assistant/views/AssistantComposer.h"
#include "assistant/views/AssistantPaneState.h"
#include "assistant/views/ProposalCard.h"
#include "ui/Label.h"
#include "ui/Platform.h"
#include "ui/StatusMessage.h"
#include "ui/StudioButton.h"

namespace {

constexpr int margin = 12;
constexpr int noticeIndent = 6;

StudioButton *makeLink(const QString &title, TextStyle style)
{
    auto *link = new StudioButton({title}, StudioButton::Look::Link, StudioButton::Size::Small);
    link->setFont(StudioStyle::font(style));
    // Measured from the font, so it must come after setFont(): a font 14 pixels high gives a link
    // of 18.
    link->setFixedHeight(link->fontMetrics().height() + 4);
    return link;
}

}

AssistantFooter::AssistantFooter(AssistantPaneState &state, const Binding<Scenario> &scenario, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(10);
    addErrorBlock();
    column->addWidget(new ProposalCard(state, this));
    column->addWidget(new AssistantComposer(state, scenario));
    addConnectLink();
    addSubscriptionRow();
    addTransmissionNotice();
}

void AssistantFooter::addErrorBlock()
{
    auto *message = new StatusMessage;
    auto *settings =
        new StudioButton({"Réglages de l’assistant"}, StudioButton::Look::Bordered, StudioButton::Size::Small);
    layout()->addWidget(message);
    layout()->addWidget(settings);
    connect(settings, &StudioButton::clicked, &m_state, &AssistantPaneState::settingsRequested);
    // The widget pointers are copied, since these locals end with the method while the callback
    // lives on. The model is held by reference and belongs to the pane state.
    m_state.follow(this, [message, settings, &model = m_state.model] {
        message->setMessage(Platform::wording(model.error()), StatusMessage::Tone::Failure);
        // The way to the settings appears and goes with the error.
        settings->setVisible(!model.error().isEmpty());
    });
}

void AssistantFooter::addConnectLink()
{
    StudioButton *link = makeLink("Connecter un modèle pour envoyer votre demande", TextStyle::Caption);
    layout()->addWidget(link);
    connect(link, &StudioButton::clicked, &m_state, &AssistantPaneState::settingsRequested);
    // The link waits for a conversation to have begun: with no message it stays hidden, even when
    // no model is ready.
    m_state.follow(this, [this, link] { link->setVisible(!m_state.ready() && !m_state.model.messages().isEmpty()); });
}

void AssistantFooter::addSubscriptionRow()
{
    StudioButton *link = makeLink("Gérer l’utilisation", TextStyle::Caption2);
    connect(link, &StudioButton::clicked, this,
            [this] { m_state.services.environment.openBrowser(QUrl(AIAddresses::chatGPTUsage)); });
    // A layout cannot be hidden as a whole, so the label and its link share a widget that can.
    auto *subscription = new QWidget;
    auto *row = new QHBoxLayout(subscription);
    row->setContentsMargins(noticeIndent, 0, 0, 0);
    row->addWidget(new Label("Abonnement ChatGPT utilisé", TextStyle::Caption2, Ink::Secondary), 1);
    row->addWidget(link);
    layout()->addWidget(subscription);
    m_state.follow(this, [this, subscription] {
        // Both conditions are needed: with ChatGPT chosen but not ready, the row stays hidden.
        subscription->setVisible(m_state.ready() && m_state.services.settings.provider() == AIProvider::ChatGPT);
    });
}

void AssistantFooter::addTransmissionNotice()
{
    auto *notice = new Label({}, TextStyle::Caption2, Ink::Tertiary);
    notice->setWordWrap(true);
    notice->setContentsMargins(noticeIndent, 0, noticeIndent, 0);
    layout()->addWidget(notice);
    // The notice is created empty and written here, so choosing another model or filling in the
    // teaching context rewords it.
    m_state.follow(this, [this, notice] {
        const AIConfiguration &configuration = m_state.services.settings.configuration();
        // Two separate choices make up the sentence: what is sent, then where it is handled.
        // Without a teaching context, and with a model elsewhere labelled X, it reads "Scénario,
        // échanges et documents joints · transmis à X."
        const QString subject = m_state.hasTeacherProfile() ? "Contexte, scénario, échanges et documents joints"
                                                            : "Scénario, échanges et documents joints";
        const QString place = configuration.isOnThisMac() ? Platform::wording(" · traités sur ce Mac.")
                                                          : " · transmis à " + configuration.kind().label() + ".";
        notice->setText(subject + place);
        notice->setVisible(m_state.ready());
    });
}
