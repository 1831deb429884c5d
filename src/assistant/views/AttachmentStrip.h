#pragma once

#include "ui/KeyedRows.h"

#include <QScrollArea>
#include <QUuid>

class AssistantModel;

/// The documents waiting to be sent, on one line that scrolls. It hides itself while there is none.
class AttachmentStrip : public QScrollArea
{
    Q_OBJECT

public:
    AttachmentStrip(AssistantModel &model, QWidget *parent);

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    void showAttachments();

    AssistantModel &m_model;
    QWidget *m_spinner;
    QHBoxLayout *m_chipRow;
    KeyedRows<QUuid, QWidget> m_chips;
};
