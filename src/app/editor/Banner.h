#pragma once

#include "ui/StudioStyle.h"

#include <QWidget>

class Label;
class QHBoxLayout;
class StudioButton;

/// A tinted strip above a pane, for a state that lasts: a symbol, a heading, a sentence and perhaps buttons.
class Banner : public QWidget
{
    Q_OBJECT

public:
    Banner(const QString &icon, Ink ink, const QString &heading, const QString &text, QWidget *parent = nullptr);

protected:
    void setText(const QString &text);
    StudioButton *addButton(const QString &title, const std::function<void()> &action);
    void paintEvent(QPaintEvent *event) override;

private:
    Ink m_ink;
    Label *m_text;
    QHBoxLayout *m_row;
};
