/*
 * Shows the model's attachments as one row of chips, matched to the documents by id at each change
 * of the model. The strip keeps no list of documents itself: a chip's removal goes to the model,
 * whose next change updates the row.
 */
#include "assistant/views/AttachmentStrip.h"

#include "assistant/AssistantModel.h"
#include "assistant/views/DocumentChip.h"
#include "ui/Spinner.h"

#include <QScrollBar>

AttachmentStrip::AttachmentStrip(AssistantModel &model, QWidget *parent)
    : QScrollArea(parent)
    , m_model(model)
    , m_spinner(new Spinner)
    , m_chipRow(new QHBoxLayout)
    , m_chips(m_chipRow)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(2, 0, 0, 0);
    row->setSpacing(6);
    // The content takes the size its layout asks for, whatever the viewport's width, and so can
    // grow past it and scroll.
    row->setSizeConstraint(QLayout::SetFixedSize);
    row->addStrut(DocumentChip::fixedHeight);
    row->addLayout(m_chipRow);
    row->addWidget(m_spinner);
    setWidget(content);

    content->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setFixedHeight(DocumentChip::fixedHeight);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // The document that has just come is the one to see.
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this, formerEnd = 0](int, int end) mutable {
        // `formerEnd` lives on between calls. A range growing from 0 to 120 scrolls to 120; one
        // shrinking to 60 after a removal is left alone.
        if (end > std::exchange(formerEnd, end))
            horizontalScrollBar()->setValue(end);
    });
    connect(&model, &ChangeNotifier::changed, this, &AttachmentStrip::showAttachments);
    showAttachments();
}

/// Most mice can only scroll up and down.
void AttachmentStrip::wheelEvent(QWheelEvent *event)
{
    QCoreApplication::sendEvent(horizontalScrollBar(), event);
}

void AttachmentStrip::showAttachments()
{
    const QList<AssistantDocument> &documents = m_model.attachments();
    QList<QUuid> ids;
    for (const AssistantDocument &document : documents)
        ids.append(document.id);
    m_chips.reconcile(ids, [&](const QUuid &id) {
        const AssistantDocument &document = documents[ids.indexOf(id)];
        auto *chip = new DocumentChip(document);
        // The document is captured by value, since the model's list may have changed by the time
        // of the click.
        connect(chip, &DocumentChip::removalRequested, this, [this, document] { m_model.removeAttachment(document); });
        return chip;
    });
    m_spinner->setVisible(m_model.isReading());
    setEnabled(!m_model.busy());
    // Also visible while the first file is read, when there is only the spinner to show.
    setVisible(!documents.isEmpty() || m_model.isReading());
}
