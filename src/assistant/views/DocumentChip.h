#pragma once

#include "assistant/attachments/AssistantDocument.h"

#include <QWidget>

/// The name of an attached document, on a capsule.
class DocumentChip : public QWidget
{
    Q_OBJECT

public:
    static constexpr int fixedHeight = 26;

    /// Of a document that has been sent.
    explicit DocumentChip(const QString &name, QWidget *parent = nullptr);

    /// Of a document that is waiting to be sent: it tells when the text was cut, and can be removed.
    explicit DocumentChip(const AssistantDocument &document, QWidget *parent = nullptr);

signals:
    void removalRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
};
