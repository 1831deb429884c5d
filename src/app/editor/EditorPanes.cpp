#include "app/editor/EditorPanes.h"

#include "app/Placeholder.h"
#include "app/editor/BoardHeader.h"
#include "insights/ChronologyView.h"
#include "insights/LearningAnalysis.h"
#include "insights/ParametersView.h"

#include <QScrollArea>

namespace {

constexpr int assistantWidth = 860;

QScrollArea *scrolling(QWidget *content)
{
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setWidget(content);
    return area;
}

QWidget *centred(QWidget *content, int maximumWidth)
{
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

/// The board gets `editor.state.scenario()`, `focusMoment()` and `boardLayout()`, and `editor.context`.
/// It asks for the assistant through `showAssistant()`, and for the templates through `editor.flows.showModels()`.
QWidget *makeBoard(const EditorParts &editor)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 22, 0, 36);
    column->setSpacing(22);
    column->addWidget(new BoardHeader(editor.state.scenario(), editor.context.readOnly));
    column->addWidget(Placeholder::make("Conception", "board"), 1);
    return scrolling(content);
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

QWidget *makeAssistant(const EditorParts &)
{
    return centred(Placeholder::make("Assistant IA", "wand"), assistantWidth);
}

}

QWidget *EditorPanes::make(StudioPane pane, const EditorParts &editor)
{
    constexpr std::array makers{makeBoard, makeSettings, makeAnalysis, makeChronology, makeAssistant};
    return makers[int(pane)](editor);
}

QWidget *EditorPanes::makeInspector(const EditorParts &)
{
    return Placeholder::make("Assistant IA", "wand");
}
