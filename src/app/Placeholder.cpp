/*
 * Builds the notice for an unavailable feature, either as a bare widget or inside a sheet with a
 * close button.
 */
#include "app/Placeholder.h"

#include "ui/EmptyState.h"
#include "ui/Sheet.h"
#include "ui/StudioButton.h"

QWidget *Placeholder::make(const QString &feature, const QString &icon)
{
    return new EmptyState(feature, icon, "Cette fonction n’est pas encore disponible dans cette version.");
}

void Placeholder::openSheet(const QString &feature, const QString &icon, QWidget *opener)
{
    auto *sheet = new Sheet(feature, opener);
    auto *close = new StudioButton({"Fermer"}, StudioButton::Look::Prominent);
    QObject::connect(close, &StudioButton::clicked, sheet, &Sheet::accept);

    auto *column = new QVBoxLayout(sheet);
    column->setContentsMargins(20, 20, 20, 20);
    // The stretch of 1 gives the spare height to the notice, and the button keeps its own.
    column->addWidget(make(feature, icon), 1);
    column->addWidget(close, 0, Qt::AlignRight);
    close->setDefault(true);
    sheet->resize(520, 320);
    // `open` returns without waiting for the sheet to close, so the sheet must live on the heap.
    sheet->open();
}
