#include "app/editor/EditorPanes.h"

#include "app/Placeholder.h"
#include "app/editor/BoardHeader.h"

#include <QScrollArea>

namespace {

constexpr int pageMargin = 28;
constexpr int pageWidth = 1000;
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

QWidget *centred(QWidget *content, int maximumWidth, int margin)
{
    content->setMaximumWidth(maximumWidth);
    auto *frame = new QWidget;
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(margin, margin, margin, margin);
    row->setSpacing(0);
    row->addStretch();
    row->addWidget(content, 1);
    row->addStretch();
    return frame;
}

QWidget *page(QWidget *content)
{
    return scrolling(centred(content, pageWidth, pageMargin));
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

QWidget *makeSettings(const EditorParts &)
{
    return Placeholder::make("Paramètres", "settings");
}

QWidget *makeAnalysis(const EditorParts &)
{
    return page(Placeholder::make("Analyse", "analysis"));
}

/// Choosing a moment on the timeline calls `editor.state.reveal(id)`.
QWidget *makeChronology(const EditorParts &)
{
    return page(Placeholder::make("Chronologie", "chronology"));
}

QWidget *makeAssistant(const EditorParts &)
{
    return centred(Placeholder::make("Assistant IA", "wand"), assistantWidth, 0);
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
