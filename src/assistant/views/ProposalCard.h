#pragma once

#include <QWidget>

class AssistantPaneState;

/// Tells that a proposal is waiting, to be reviewed or discarded. It hides itself while there is none.
class ProposalCard : public QWidget
{
    Q_OBJECT

public:
    ProposalCard(AssistantPaneState &state, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
