/*
 * Collects the text and files of a message and hands them to the assistant's model. The send
 * button, the keyboard shortcut and the field's own signal all lead to submit(), which sends, or
 * cancels while a reply is under way. Dropped files go straight to the model, whereas the attach
 * button only asks the pane for some. Whether the model is busy is not stored here: showState()
 * reads it anew at each change that the pane state reports.
 */
#include "assistant/views/AssistantComposer.h"

#include "ai/accounts/AIServices.h"
#include "assistant/views/AssistantPaneState.h"
#include "assistant/views/AttachmentStrip.h"
#include "assistant/views/PromptField.h"
#include "assistant/views/RoundButton.h"
#include "ui/Platform.h"

#include <QMimeData>
#include <QShortcut>

namespace {

constexpr int radius = 22;
constexpr int gap = 8;

}

AssistantComposer::AssistantComposer(AssistantPaneState &state, const Binding<Scenario> &scenario, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_scenario(scenario)
    , m_attach(new RoundButton(RoundButton::Look::Quiet))
    , m_field(new PromptField(state.prompt))
    , m_send(new RoundButton(RoundButton::Look::Prominent))
{
    setAcceptDrops(true);
    m_attach->setFace({"Ajouter des fichiers", "Ajouter des fichiers (PDF, Word, PowerPoint, Excel, texte)", "plus"});

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(gap, gap, gap, gap);
    column->setSpacing(gap);
    column->addWidget(new AttachmentStrip(state.model, this));
    auto *row = new QHBoxLayout;
    row->setSpacing(5);
    row->addWidget(m_attach, 0, Qt::AlignBottom);
    row->addWidget(m_field, 1);
    row->addWidget(m_send, 0, Qt::AlignBottom);
    column->addLayout(row);

    auto *shortcut = new QShortcut(m_send);
    // Qt tells the main Return key from the Enter key of the keypad, so both are listed. On macOS
    // `Qt::CTRL` is the Command key.
    shortcut->setKeys({Qt::CTRL | Qt::Key_Return, Qt::CTRL | Qt::Key_Enter});
    // A key held down would otherwise send the message and then cancel it, as submit() does both.
    shortcut->setAutoRepeat(false);
    connect(shortcut, &QShortcut::activated, this, &AssistantComposer::submit);
    connect(m_send, &RoundButton::clicked, this, &AssistantComposer::submit);
    connect(m_field, &PromptField::submitted, this, &AssistantComposer::submit);
    connect(m_attach, &RoundButton::clicked, &state, &AssistantPaneState::filesRequested);
    connect(&state, &AssistantPaneState::focusRequested, this, &AssistantComposer::focusField);
    state.follow(this, [this] { showState(); });
}

/// A window takes the focus for itself when it is first activated, which may come after the welcome.
bool AssistantComposer::event(QEvent *event)
{
    // The exchange clears the flag, so one activation alone moves the focus. Later ones leave it
    // where the user had put it.
    if (event->type() == QEvent::WindowActivate && std::exchange(m_awaitsActivation, false))
        m_field->setFocus();
    return QWidget::event(event);
}

void AssistantComposer::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptedFiles(*event).isEmpty())
        return;
    // A file manager deletes what it believes was moved.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    setDropTarget(true);
}

void AssistantComposer::dragLeaveEvent(QDragLeaveEvent *)
{
    setDropTarget(false);
}

void AssistantComposer::dropEvent(QDropEvent *event)
{
    // No leave event follows a drop, so the highlight is removed here, before the early return.
    setDropTarget(false);
    // Asked again because the model may have become busy since the drag entered.
    const QStringList paths = acceptedFiles(*event);
    if (paths.isEmpty())
        return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    m_state.model.attach(paths);
    focusField();
}

void AssistantComposer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Surfaces::paintGlass(painter, rect(), radius, palette());
    Surfaces::paintFocusRing(painter, rect(), radius, palette(), m_isDropTarget);
}

void AssistantComposer::showState()
{
    const bool busy = m_state.model.busy();
    // Read before the field is enabled again below: a field still disabled while the model is idle
    // marks the end of a wait.
    const bool waitEnds = !busy && !m_field->isEnabled();
    // During the wait the composer holds the focus for its field. Qt would hand it to the button that stops.
    if (busy && m_field->isEnabled() && isAncestorOf(window()->focusWidget()))
        setFocus();
    m_field->setEnabled(!busy);
    // The focus goes back to the field only if it stayed on the composer or its button. Someone
    // who moved elsewhere during the wait is not interrupted.
    if (waitEnds && (window()->focusWidget() == this || window()->focusWidget() == m_send))
        m_field->setFocus();

    m_field->setHasAttachments(!m_state.model.attachments().isEmpty());
    m_attach->setEnabled(!busy);
    // While the model is busy this is the button that stops it, so it works even when there is
    // nothing to send.
    m_send->setEnabled(busy || m_state.canSend());
    static const RoundButton::Face stop{"Arrêter", "Arrêter", "stop"};
    static const RoundButton::Face send{"Envoyer", Platform::wording("Envoyer (↩ ou ⌘↩)"), "send"};
    m_send->setFace(busy ? stop : send);
}

// The field's signal does not pass through the send button, so whether sending is possible is
// checked here as well. The prompt is emptied only when send() returns true; a message that was
// not taken keeps its text.
void AssistantComposer::submit()
{
    AssistantModel &model = m_state.model;
    if (model.busy())
        model.cancel();
    else if (m_state.canSend()
             && model.send(m_state.prompt.get(), m_scenario.get(), m_state.services.settings.configuration()))
        m_state.prompt.set({});
}

void AssistantComposer::focusField()
{
    // In a window that is not active yet, the flag makes event() ask for the focus again once it
    // is.
    m_awaitsActivation = !isActiveWindow();
    m_field->setFocus();
    m_field->moveCursor(QTextCursor::End);
}

void AssistantComposer::setDropTarget(bool isTarget)
{
    m_isDropTarget = isTarget;
    update();
}

QStringList AssistantComposer::acceptedFiles(const QDropEvent &event) const
{
    QStringList paths;
    for (const QUrl &url : event.mimeData()->urls()) {
        // Links that are not local files are skipped: one web address dropped with two files gives
        // two paths. While the model is busy the list is empty, which turns away both the drag and
        // the drop.
        if (url.isLocalFile() && !m_state.model.busy())
            paths.append(url.toLocalFile());
    }
    return paths;
}
