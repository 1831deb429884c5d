#pragma once

#include "core/Binding.h"
#include "model/Scenario.h"

#include <QWidget>

class AssistantPaneState;

/// The bottom of the assistant pane: the last error, the pending proposal, the composer, and where messages go.
class AssistantFooter : public QWidget
{
    Q_OBJECT

public:
    AssistantFooter(AssistantPaneState &state, const Binding<Scenario> &scenario, QWidget *parent = nullptr);

private:
    void addErrorBlock();
    void addConnectLink();
    void addSubscriptionRow();
    void addTransmissionNotice();

    AssistantPaneState &m_state;
};
