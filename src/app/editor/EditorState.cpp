/*
 * Holds what one window shows and funnels writes through setters that enforce its rules. The
 * bindings handed out read the members directly and write through those setters, which emit
 * changed. A change of pane re-applies the rule for the side assistant, so setPane ends in
 * setShowAssistant.
 */
#include "app/editor/EditorState.h"

using namespace std::chrono_literals;

namespace {

/// Lets a board that has just been shown lay itself out before it is asked to scroll.
constexpr auto revealDelay = 80ms;
// How long a moment stays the focus before setFocusMoment clears it.
constexpr auto focusDuration = 500ms;

// startWithAI wins even over a scenario with content. Otherwise a scenario with neither name nor
// moments opens on its settings, and one with either opens on the board.
StudioPane initialPane(const ScenarioDocument &document)
{
    if (document.startWithAI)
        return StudioPane::Assistant;
    const bool isEmpty = document.scenario.moments().isEmpty() && document.scenario.name().isEmpty();
    return isEmpty ? StudioPane::Settings : StudioPane::Board;
}

QString layoutOf(const Scenario &scenario)
{
    const JSONObject meta = scenario.meta();
    // find returns a pointer into meta, so the local copy must live until the value is read.
    // Without the key, the layout is "columns".
    const JSONValue *layout = meta.find(QStringLiteral("boardLayout"));
    return layout ? layout->toString() : QStringLiteral("columns");
}

Binding<QString> storedLayout(const Binding<Scenario> &scenario)
{
    return scenario.part(layoutOf,
                         [](Scenario &whole, const QString &layout) { whole.setMetaValue("boardLayout", layout); });
}

}

EditorState::EditorState(OpenDocument &document, const LaunchOptions &options)
    : m_document(document)
    , m_pane(options.pane.value_or(initialPane(document.content().get())))
{
    // Goes through the setter because the rule depends on m_pane, which is already set.
    setShowAssistant(options.showAssistant);
    storedLayout(scenario()).observe(this, [this](const QString &layout) {
        m_boardLayout = layout;
        emit changed();
    });
    connect(&document, &OpenDocument::changed, this, &EditorState::enforceReadOnly);
}

void EditorState::enter(StudioPane pane)
{
    setPane(pane);
    if (isStarted())
        return;
    m_document.content().update([&](ScenarioDocument &content) {
        content.enteredEditor = true;
        content.startWithAI = pane == StudioPane::Assistant;
    });
    // Emitted after the update, so listeners already find isStarted() true.
    emit entered();
}

template <typename T>
Binding<T> EditorState::binding(const T &value, void (EditorState::*set)(const T &))
{
    // The getter keeps a reference, so value must be a member of this object, not a temporary.
    return {[&value] { return value; }, std::bind_front(set, this), this};
}

Binding<StudioPane> EditorState::pane()
{
    return binding(m_pane, &EditorState::setPane);
}

Binding<bool> EditorState::showAssistant()
{
    return binding(m_showAssistant, &EditorState::setShowAssistant);
}

Binding<QString> EditorState::boardLayout()
{
    return binding(m_boardLayout, &EditorState::chooseLayout);
}

Binding<std::optional<QString>> EditorState::focusMoment()
{
    return binding(m_focusMoment, &EditorState::setFocusMoment);
}

void EditorState::reveal(const QString &id)
{
    if (m_pane == StudioPane::Board) {
        setFocusMoment(id);
        return;
    }
    setPane(StudioPane::Board);
    QTimer::singleShot(revealDelay, this, [this, id] { setFocusMoment(id); });
}

void EditorState::setPane(const StudioPane &pane)
{
    m_pane = pane == StudioPane::Assistant && m_document.isReadOnly() ? StudioPane::Board : pane;
    setShowAssistant(m_showAssistant);
}

void EditorState::setShowAssistant(const bool &shown)
{
    m_showAssistant = shown && m_pane != StudioPane::Assistant && !m_document.isReadOnly();
    emit changed();
}

void EditorState::chooseLayout(const QString &layout)
{
    if (std::exchange(m_boardLayout, layout) == layout)
        return;
    emit changed();
    // Of "list" then "grid" chosen in quick succession, the first timer finds m_boardLayout
    // changed and writes nothing; only "grid" reaches the scenario.
    QTimer::singleShot(0, this, [this, layout] {
        if (m_boardLayout == layout && layoutOf(scenario().get()) != layout)
            storedLayout(scenario()).set(layout);
    });
}

void EditorState::setFocusMoment(const std::optional<QString> &id)
{
    m_focusMoment = id;
    emit changed();
    if (id)
        QTimer::singleShot(focusDuration, this, [this] { setFocusMoment(std::nullopt); });
}

void EditorState::enforceReadOnly()
{
    // Setting the same pane again re-applies both rules: the assistant pane becomes the board and
    // the side panel closes.
    if (m_document.isReadOnly())
        setPane(m_pane);
}
