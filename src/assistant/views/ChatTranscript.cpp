/*
 * Shows the conversation as rows in a scrolling area, between the empty state and the progress
 * row. Each change of the shared state runs `showMessages`, then `showState`. New rows set
 * `m_following`, and every later change of the scroll range calls `followEnd` again, until the
 * teacher moves the bar.
 */
#include "assistant/views/ChatTranscript.h"

#include "assistant/views/AssistantPaneState.h"
#include "assistant/views/AssistantStart.h"
#include "assistant/views/ChatBubble.h"
#include "assistant/views/DocumentChip.h"
#include "assistant/views/ProgressRow.h"
#include "ui/Platform.h"

#include <QScrollBar>

namespace {

constexpr int margin = 16;
constexpr int rowGap = 12;
constexpr int scrollMilliseconds = 350;
constexpr int ringRadius = 8;

QWidget *makeRow(const ChatEntry &entry)
{
    auto *row = new QWidget;
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins({});
    column->setSpacing(4);
    for (const QString &name : entry.attachments)
        column->addWidget(new DocumentChip(name), 0, Qt::AlignRight);
    if (!entry.attachments.isEmpty())
        column->addSpacing(2);
    // The notice is recognised by its text. Only it goes through the platform's wording; other
    // messages are shown exactly as written.
    const bool isOurs = entry.text == AssistantModel::appliedNotice;
    column->addWidget(new ChatBubble(isOurs ? Platform::wording(entry.text) : entry.text, entry.role));
    return row;
}

}

ChatTranscript::ChatTranscript(AssistantPaneState &state, QWidget *parent)
    : ReadingArea(ringRadius, parent)
    , m_state(state)
    , m_emptyState(AssistantStart::emptyState(state))
    , m_documentsSuggestion(AssistantStart::documentsSuggestion(state))
    , m_progress(new ProgressRow("Préparation de la réponse…", TextStyle::Body))
    , m_rowColumn(new QVBoxLayout)
    , m_rows(m_rowColumn)
    , m_scrolling(verticalScrollBar(), "value")
{
    setAccessibleName("Conversation");
    // The bar, invisible while all fits, lives in the right margin.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    // The bar's width is taken off the right margin: with a bar 12 wide, 4 remain and the text
    // still ends 16 from the edge.
    column->setContentsMargins(margin, margin, margin - verticalScrollBar()->sizeHint().width(), margin);
    column->setSpacing(rowGap);
    column->addWidget(m_emptyState);
    column->addLayout(m_rowColumn);
    column->addWidget(m_documentsSuggestion);
    column->addWidget(m_progress);
    column->addStretch(1);
    setWidget(content);
    content->setAutoFillBackground(false);

    m_scrolling.setDuration(scrollMilliseconds);
    m_scrolling.setEasingCurve(QEasingCurve::OutCubic);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &ChatTranscript::followEnd);
    // Qt sends `actionTriggered` for the user's actions and not for `setValue`, so the animation
    // can't be mistaken for the teacher scrolling.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] {
        m_following = Following::No;
        m_scrolling.stop();
    });
    state.follow(this, [this] {
        showMessages();
        showState();
    });
}

void ChatTranscript::showMessages()
{
    const QList<ChatEntry> &messages = m_state.model.messages();
    QList<QUuid> ids;
    for (const ChatEntry &entry : messages)
        ids.append(entry.id);
    // The state also changes with each letter typed in the composer. Leaving when the rows are the
    // same keeps that from pulling the reader back to the end.
    if (!m_rows.reconcile(ids, [&](const QUuid &id) { return makeRow(messages[ids.indexOf(id)]); }))
        return;
    m_scrolling.stop();
    // The first call comes from the constructor, before the pane is visible, so an existing
    // conversation jumps to its end. Later messages glide there.
    m_following = ids.isEmpty() ? Following::No : isVisible() ? Following::Smoothly : Following::AtOnce;
    // The new rows may not be laid out yet; `rangeChanged` then repeats this with the final
    // maximum.
    followEnd();
}

void ChatTranscript::showState()
{
    const AssistantModel &model = m_state.model;
    const bool isEmpty = model.messages().isEmpty();
    const bool teacherHasWritten =
        std::ranges::count(model.messages(), AssistantTurn::Role::User, &ChatEntry::role) > 0;
    m_emptyState->setVisible(isEmpty);
    // For a conversation that the assistant has opened and the teacher hasn't answered. An empty
    // one has the same suggestion in its ready form.
    m_documentsSuggestion->setVisible(m_state.ready() && !isEmpty && !teacherHasWritten);
    m_progress->setVisible(model.busy());
}

void ChatTranscript::followEnd()
{
    QScrollBar *bar = verticalScrollBar();
    if (m_following == Following::AtOnce) {
        bar->setValue(bar->maximum());
    } else if (m_following == Following::Smoothly) {
        // With no start value set, the animation starts from the present position, so a range that
        // grows on the way only moves the target.
        m_scrolling.stop();
        m_scrolling.setEndValue(bar->maximum());
        m_scrolling.start();
    }
}
