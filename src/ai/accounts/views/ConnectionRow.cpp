/*
 * Holds a connect button and a progress display in one place and swaps them as the model becomes
 * busy or idle. Whoever creates the row labels the button and handles its click, while "Annuler"
 * goes straight to the model.
 */
#include "ai/accounts/views/ConnectionRow.h"

#include "ai/accounts/ConnectionModel.h"
#include "ui/Label.h"
#include "ui/Spinner.h"
#include "ui/StudioButton.h"

ConnectionRow::ConnectionRow(ConnectionModel &model, const QString &progressText, Qt::Alignment buttonSide,
                             QWidget *parent)
    : QWidget(parent)
    , m_button(new StudioButton({}, StudioButton::Look::Prominent))
    , m_cancel(new StudioButton({"Annuler"}))
    , m_progress(new QWidget)
{
    auto *progress = new QHBoxLayout(m_progress);
    progress->setContentsMargins({});
    progress->setSpacing(10);
    progress->addWidget(new Spinner);
    progress->addWidget(new Label(progressText, TextStyle::Callout, Ink::Secondary), 1);
    progress->addWidget(m_cancel);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->addWidget(m_button, 1, buttonSide);
    row->addWidget(m_progress, 1);

    connect(m_cancel, &StudioButton::clicked, &model, &ConnectionModel::cancel);
    connect(&model, &ChangeNotifier::changed, this, [this, &model] { showBusy(model.busy()); });
    showBusy(model.busy());
}

/// The keyboard stays in the row.
void ConnectionRow::showBusy(bool busy)
{
    // Read before anything is hidden, because Qt moves the focus away from a widget that
    // disappears. For the same reason the new side is shown and focused before the old one is
    // hidden.
    const bool hadFocus = isAncestorOf(window()->focusWidget());
    (busy ? m_progress : m_button)->show();
    if (hadFocus)
        (busy ? m_cancel : m_button)->setFocus();
    (busy ? m_button : m_progress)->hide();
}
