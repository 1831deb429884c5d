#pragma once

#include <QWidget>

class Label;
class QHBoxLayout;

/// What a pane shows when it has nothing to show: a symbol, a title, a sentence and perhaps buttons, centred.
class EmptyState : public QWidget
{
    Q_OBJECT

public:
    EmptyState(const QString &title, const QString &icon, const QString &description, QWidget *parent = nullptr);

    void setDescription(const QString &description);
    void addButton(QWidget *button);

private:
    Label *m_description;
    QHBoxLayout *m_buttons;
};
