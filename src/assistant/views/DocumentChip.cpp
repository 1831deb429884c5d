/*
 * Draws a document's name on a capsule. The constructor for a waiting document builds on the one
 * for a sent document, then adds the mark of a cut text and the removal button to the same row. A
 * click only emits `removalRequested`; the chip stays until its owner removes it.
 */
#include "assistant/views/DocumentChip.h"

#include "ui/FA.h"
#include "ui/IconButton.h"
#include "ui/Label.h"
#include "ui/Surfaces.h"

namespace {

constexpr double iconSize = 11;
constexpr int longestName = 180;

}

DocumentChip::DocumentChip(const QString &name, QWidget *parent)
    : QWidget(parent)
{
    auto *label = new Label(name, TextStyle::Caption);
    // Cutting in the middle keeps the extension readable, and the tooltip has the whole name.
    label->setElideMode(Qt::ElideMiddle);
    label->setMaximumWidth(longestName);
    label->setToolTip(name);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(6);
    row->addWidget(new FA("doc", iconSize, Ink::Accent));
    row->addWidget(label);
    setFixedHeight(fixedHeight);
}

DocumentChip::DocumentChip(const AssistantDocument &document, QWidget *parent)
    : DocumentChip(document.name, parent)
{
    if (document.truncated) {
        auto *cut = new FA("cut", iconSize);
        cut->setToolTip("Document long : seul le début de son texte sera transmis.");
        cut->setAccessibleName(cut->toolTip());
        layout()->addWidget(cut);
    }
    auto *remove = new IconButton("Retirer", "remove", iconSize);
    remove->setTitle("Retirer " + document.name);
    remove->setFixedSize(18, 18);
    connect(remove, &IconButton::clicked, this, &DocumentChip::removalRequested);
    layout()->addWidget(remove);
    // The button, 18 high in a capsule of 26, has 4 above and below; a right margin of 5 instead
    // of 10 sets it about as near the end.
    layout()->setContentsMargins(9, 0, 5, 0);
}

void DocumentChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Surfaces::fill(painter, rect(), Surfaces::capsule, StudioStyle::primary(palette(), 0.07));
}
