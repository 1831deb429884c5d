/*
 * Builds the widget for each editor pane and for the assistant's side panel out of the shared
 * EditorParts. Signals and callbacks of those widgets lead back to the window's state and flows,
 * which is how a pane switches to another or opens a sheet. The widgets are created without a
 * parent, so the caller has to place or own them.
 */
#include "app/editor/EditorPanes.h"

#include "app/editor/BoardHeader.h"
#include "assistant/views/AssistantView.h"
#include "board/ScenarioBoard.h"
#include "insights/ChronologyView.h"
#include "insights/LearningAnalysis.h"
#include "insights/ParametersView.h"

#include <QBoxLayout>

namespace {

constexpr int assistantWidth = 860;

QWidget *centred(QWidget *content, int maximumWidth)
{
    // The content has stretch 1 and the spacers 0, so it takes the full width up to its maximum;
    // only the surplus beyond that goes to the two sides.
    content->setMaximumWidth(maximumWidth);
    auto *frame = new QWidget;
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins({});
    row->setSpacing(0);
    row->addStretch();
    row->addWidget(content, 1);
    row->addStretch();
    return frame;
}

QWidget *makeBoard(const EditorParts &editor)
{
    EditorState &state = editor.state;
    auto *board = new ScenarioBoard(state.scenario(), state.focusMoment(), state.boardLayout(), editor.context);
    board->setHeader(new BoardHeader(state.scenario(), editor.context.readOnly));
    QObject::connect(board, &ScenarioBoard::askAI, board, [&state] { state.showAssistant().set(true); });
    QObject::connect(board, &ScenarioBoard::openModels, board, [&editor] { editor.flows.showModels(); });
    return board;
}

QWidget *makeSettings(const EditorParts &editor)
{
    return new ParametersView(editor.state.scenario(), editor.context);
}

QWidget *makeAnalysis(const EditorParts &editor)
{
    return new LearningAnalysis(editor.state.scenario());
}

QWidget *makeChronology(const EditorParts &editor)
{
    auto *view = new ChronologyView(editor.state.scenario());
    QObject::connect(view, &ChronologyView::momentSelected, &editor.state, &EditorState::reveal);
    return view;
}

AssistantView::Host assistantHost(const EditorParts &editor)
{
    return {editor.assistant, editor.app.ai(), editor.state.scenario(), editor.context.readOnly};
}

QWidget *makeAssistant(const EditorParts &editor)
{
    const Binding<ScenarioDocument> content = editor.state.document().content();
    AssistantView::Host host = assistantHost(editor);
    // Copies of the bindings are captured because the callback runs long after this function
    // returns. Clearing startWithAI makes the next assistant pane open in Editing mode rather than
    // Creation.
    host.onApplied = [content, pane = editor.state.pane()] {
        content.update([](ScenarioDocument &document) { document.startWithAI = false; });
        pane.set(StudioPane::Board);
    };
    const auto mode = content.get().startWithAI ? AssistantView::Mode::Creation : AssistantView::Mode::Editing;
    return centred(new AssistantView(host, mode), assistantWidth);
}

}

QWidget *EditorPanes::make(StudioPane pane, const EditorParts &editor)
{
    // Indexed by the numeric value of the pane, so the order must follow the enumerators of
    // StudioPane.
    constexpr std::array makers{makeBoard, makeSettings, makeAnalysis, makeChronology, makeAssistant};
    return makers[int(pane)](editor);
}

QWidget *EditorPanes::makeInspector(const EditorParts &editor)
{
    return new AssistantView(assistantHost(editor), AssistantView::Mode::Editing);
}
