#pragma once

#include "ui/PlainTextEdit.h"

/// Where the teacher writes to the assistant. It grows with its text, up to a few lines.
class PromptField : public PlainTextEdit
{
    Q_OBJECT

public:
    explicit PromptField(const Binding<QString> &text, QWidget *parent = nullptr);

    /// The placeholder tells that documents need no words.
    void setHasAttachments(bool hasAttachments);

signals:
    /// Return was pressed without a modifier.
    void submitted();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitText();
    void fitPlaceholder();

    bool m_hasAttachments = false;
};
