#pragma once

#include "core/Binding.h"
#include "model/Scenario.h"
#include "ui/Sheet.h"

/// Shows the assistant's proposal beside the open scenario, which it follows, before anything is changed.
class ProposalReview : public Sheet
{
    Q_OBJECT

public:
    /// `baseline` is the scenario that the proposal was made from. The sheet closes once `apply` has run; when that
    /// throws a `UserError`, it stays and shows why.
    ProposalReview(const Binding<Scenario> &current, const Scenario &proposed, const Scenario &baseline,
                   std::function<void()> apply, QWidget *opener);
};
