#pragma once

#include "assistant/AssistantModel.h"

#include <QWidget>

class QTextDocument;
class QTextEdit;

/// The text of one message, as it stands and selectable: the teacher's on the right, the assistant's on the left.
class ChatBubble : public QWidget
{
    Q_OBJECT

public:
    ChatBubble(const QString &text, AssistantTurn::Role role, QWidget *parent = nullptr);

    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QSize textSize(int rowWidth) const;
    void showOnAccent();

    bool m_isTeacher;
    QTextEdit *m_text;
    QTextDocument *m_gauge; ///< A copy to measure other widths on than the one on show.
    mutable QHash<int, QSize> m_textSizes;
};
