#pragma once

#include <QScrollArea>

/// A scroll area of things to read. It is a stop of the Tab key, so that the keys scroll it, and it shows the ring
/// while it has the keyboard. The ring lies on the viewport, under the content, which must leave it uncovered.
class ReadingArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit ReadingArea(int ringRadius, QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_ringRadius;
};
