/*
 * Sets two scenario summaries side by side in a sheet, the current one live and the proposed one
 * fixed, and runs a callback when the user confirms. The binding of the current scenario feeds
 * both the left summary and the warning, which shows while that scenario differs from the
 * baseline. Confirming runs the callback first and closes the sheet only if it returns; a
 * UserError is shown in the sheet instead.
 */
#include "assistant/views/ProposalReview.h"

#include "assistant/views/ScenarioSummary.h"
#include "core/UserError.h"
#include "ui/InitialFocusReset.h"
#include "ui/Label.h"
#include "ui/Platform.h"
#include "ui/StatusMessage.h"
#include "ui/StudioButton.h"
#include "ui/StudioCard.h"
#include "ui/StudioSplitter.h"

namespace {

constexpr int margin = 24;

QLayout *makeHeading(const QString &text)
{
    auto *title = new Label(text, StudioStyle::font(TextStyle::Title, QFont::Bold));
    title->markAsHeading();
    auto *heading = new QVBoxLayout;
    heading->setSpacing(4);
    heading->addWidget(title);
    heading->addWidget(new Label("La proposition remplacera le scénario ouvert. Cette opération pourra être annulée.",
                                 TextStyle::Body, Ink::Secondary));
    return heading;
}

QWidget *makeComparison(const Binding<Scenario> &current, const Scenario &proposed)
{
    // The summaries sit 4 inside a card rounded by 14, so their rings get 14 - 4 = 10 and run
    // parallel to its corners.
    constexpr int radius = 14;
    constexpr int inset = 4;
    auto *before = new ScenarioSummary("Version actuelle", radius - inset);
    auto *after = new ScenarioSummary("Proposition", radius - inset);
    // A change to the open scenario rebuilds the left half; the right half is set once, as the
    // proposal does not change while the sheet is open.
    current.observe(before, std::bind_front(&ScenarioSummary::setScenario, before));
    after->setScenario(proposed);

    auto *halves = new StudioSplitter;
    halves->addMainColumn(before);
    halves->addMainColumn(after);
    // Both summaries have the same minimum width, so the halves start out equal.
    halves->setSizes({before->minimumWidth(), after->minimumWidth()});
    auto *card = new StudioCard(radius);
    auto *frame = new QVBoxLayout(card);
    frame->setContentsMargins(inset, 1, inset, 1);
    frame->addWidget(halves);
    return card;
}

}

ProposalReview::ProposalReview(const Binding<Scenario> &current, const Scenario &proposed, const Scenario &baseline,
                               std::function<void()> apply, QWidget *opener)
    : Sheet("Aperçu de la proposition", opener)
{
    auto *warning = new Label(
        "Le scénario a été modifié depuis la demande. Seules les modifications proposées seront appliquées ; les changements faits entre-temps sont conservés.",
        TextStyle::Body, Ink::Warning);
    warning->setIcon("merge");
    warning->setWordWrap(true);
    auto *refusal = new StatusMessage;
    auto *close = new StudioButton({"Fermer"});
    auto *confirm = new StudioButton({"Appliquer"}, StudioButton::Look::Prominent);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(confirm);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(16);
    column->addLayout(makeHeading(windowTitle()));
    column->addWidget(makeComparison(current, proposed), 1);
    column->addWidget(warning);
    column->addWidget(refusal);
    column->addLayout(buttons);
    confirm->setDefault(true);
    setSizes({860, 650}, {1000, 780});
    InitialFocusReset::apply(this);

    // The baseline is copied into the observer, which compares afresh on each change: the warning
    // goes away again if the edits are undone.
    current.observe(warning,
                    [warning, baseline](const Scenario &scenario) { warning->setVisible(scenario != baseline); });
    connect(close, &StudioButton::clicked, this, &QDialog::reject);
    // The callback is moved into the connection, since the constructor's own parameter is gone by
    // the time of the click.
    connect(confirm, &StudioButton::clicked, this, [this, refusal, apply = std::move(apply)] {
        try {
            // The order matters: a throw skips accept and leaves the sheet open. A refusal must
            // come as a UserError, the only exception caught here.
            apply();
            accept();
        } catch (const UserError &error) {
            refusal->setMessage(Platform::wording(error.message()), StatusMessage::Tone::Failure);
        }
    });
}
