/*
 * Shows the model's pending proposal as a card with two buttons: one asks the pane state for a
 * review, the other has the model discard the proposal. A single observer refreshes the title, the
 * review button and the visibility together, so the card keeps no copy of the proposal.
 */
#include "assistant/views/ProposalCard.h"

#include "assistant/views/AssistantPaneState.h"
#include "ui/Label.h"
#include "ui/StudioButton.h"
#include "ui/Surfaces.h"

ProposalCard::ProposalCard(AssistantPaneState &state, QWidget *parent)
    : QWidget(parent)
{
    auto *title = new Label({}, StudioStyle::font(TextStyle::Callout, QFont::Medium), Ink::Success);
    title->setIcon("ready");
    title->setWordWrap(true);
    auto *review = new StudioButton({"Aperçu"}, StudioButton::Look::Prominent);
    auto *discard = new StudioButton({"Écarter"});
    connect(review, &StudioButton::clicked, &state, &AssistantPaneState::reviewRequested);
    connect(discard, &StudioButton::clicked, &state.model, &AssistantModel::discard);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(review);
    buttons->addWidget(discard);
    buttons->addStretch();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    column->addWidget(title);
    column->addLayout(buttons);

    state.follow(this, [this, title, review, &model = state.model] {
        // An empty Scenario stands in when there is no proposal, so the title can still be
        // computed on the pass that hides the card.
        const QString name = model.proposal().value_or(Scenario()).name();
        title->setText("Proposition prête : " + (name.isEmpty() ? "sans titre" : name));
        // Only the review waits for the model; this leaves the discard button usable while it is
        // busy.
        review->setEnabled(!model.busy());
        setVisible(model.proposal().has_value());
    });
}

void ProposalCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Surfaces::fill(painter, rect(), 14, StudioStyle::faded(StudioStyle::ink(palette(), Ink::Success), 0.1));
}
