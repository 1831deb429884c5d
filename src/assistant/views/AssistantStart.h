#pragma once

class AssistantPaneState;
class QWidget;

/// What the conversation area offers until the teacher has written.
namespace AssistantStart {

/// For a conversation without a message: ways to begin, or the invitation to choose a model.
[[nodiscard]] QWidget *emptyState(AssistantPaneState &state);

/// Offers to build the scenario from the teacher's documents, and asks for them when none is attached.
[[nodiscard]] QWidget *documentsSuggestion(AssistantPaneState &state);

}
