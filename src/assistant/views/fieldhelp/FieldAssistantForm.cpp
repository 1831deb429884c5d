/*
 * Shows what a FieldAssistantModel holds and reports which action the user asks for, without
 * starting it. Buttons, and Return in the instruction, emit requested; only the stop button acts
 * on the model directly. The owner calls present after each change, and it sets what is visible
 * and enabled and moves the focus when work starts or ends. Layout requests from the content and
 * resizes lead to fitHeight, which keeps the form between two heights.
 */
#include "assistant/views/fieldhelp/FieldAssistantForm.h"

#include "core/Unicode.h"
#include "ui/Keys.h"
#include "ui/Label.h"
#include "ui/Platform.h"
#include "ui/Spinner.h"
#include "ui/StatusMessage.h"
#include "ui/StudioButton.h"
#include "ui/StudioField.h"

namespace {

constexpr int shortest = 190;
constexpr int tallest = 400;

constexpr std::pair<FieldAIAction, const char *> reworks[] = {
    {FieldAIAction::Rephrase, "Reformuler"},
    {FieldAIAction::Shorten, "Raccourcir"},
    {FieldAIAction::Clarify, "Préciser"},
};

QString placeholder(const FieldAIPurpose &purpose)
{
    switch (purpose.kind) {
    case FieldAIPurpose::Kind::ActivityDescription:
        return "Quelle activité souhaitez-vous décrire ?";
    case FieldAIPurpose::Kind::Instructions:
        return "Que devront faire les élèves ?";
    default:
        return "Que devront savoir faire les élèves ?";
    }
}

/// Its text is not in the document, so it keeps a history of its own.
StudioField *makeDraftField(const QString &label, const Binding<QString> &text, int maximumLines)
{
    auto *field = new StudioField(label, text, StudioField::Lines::Multiple);
    field->setLineRange(2, maximumLines);
    field->setUndoRedoEnabled(true);
    return field;
}

}

// m_model is the first member declared, so it is already bound when makeProgress and makeProposal
// use it in the initialisers.
FieldAssistantForm::FieldAssistantForm(const FieldAIPurpose &purpose, const Binding<QString> &instruction,
                                       FieldAssistantModel &model, QWidget *parent)
    : QScrollArea(parent)
    , m_model(model)
    , m_instruction(makeDraftField("Votre demande", instruction, 5))
    , m_progress(makeProgress())
    , m_error(new StatusMessage)
    , m_proposal(makeProposal())
{
    m_instruction->setPlaceholderText(placeholder(purpose));
    m_instruction->installEventFilter(this);
    followCaret(m_instruction);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(16);
    column->addWidget(m_instruction);
    column->addLayout(makeActions());
    column->addWidget(m_progress);
    column->addWidget(m_error);
    column->addWidget(m_proposal);
    column->addStretch();

    setFrameShape(QFrame::NoFrame);
    // Tab and clicks pass the form by, yet present can still hand it the focus, as setFocus does
    // not depend on this policy.
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setWidget(content);
    setFixedHeight(shortest);
}

void FieldAssistantForm::present(State state)
{
    const bool busy = m_model.busy();
    // The instruction still has the enabled state that the previous call gave it, which tells
    // whether work was under way then. It must be read before setEnabled below, or neither the
    // start nor the end of the work would be noticed.
    const bool wasBusy = !m_instruction->isEnabled();
    // Left to Qt, the focus would move on to a button, which a second Return would press.
    if (busy && !wasBusy)
        setFocus();

    m_instruction->setEnabled(!busy);
    m_write->setEnabled(state.isReady && !busy && !Unicode::isBlank(m_instruction->text()));
    for (StudioButton *button : std::as_const(m_reworks)) {
        button->setVisible(state.hasText);
        button->setEnabled(state.isReady && !busy);
    }
    m_progress->setVisible(busy);
    m_error->setMessage(Platform::wording(m_model.error()), StatusMessage::Tone::Failure);
    m_proposal->setVisible(!m_model.proposal().get().isEmpty());

    // Only at the end of the work: later calls must not pull the focus away from where the user is
    // typing. It goes to the proposal if there is one, otherwise back to the request. isHidden
    // reflects the setVisible call above, whereas isVisible would also be false while the sheet
    // itself is not shown.
    if (wasBusy && !busy)
        (m_proposal->isHidden() ? m_instruction : m_proposal)->setFocus();
}

void FieldAssistantForm::focusInstruction()
{
    m_instruction->setFocus();
}

bool FieldAssistantForm::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees the key before the field does, and returning true keeps a new line out of
    // the text. Return with a modifier is not caught and reaches the field.
    if (watched == m_instruction && event->type() == QEvent::KeyPress
        && Keys::isPlainReturn(*static_cast<QKeyEvent *>(event))) {
        emit requested(FieldAIAction::Write);
        return true;
    }
    // QScrollArea watches the widget given to setWidget, so the content's events arrive here
    // without a filter installed by this class. A layout request means that something in it was
    // shown, hidden or changed its size hint.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        fitHeight();
    return QScrollArea::eventFilter(watched, event);
}

void FieldAssistantForm::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    fitHeight();
}

QLayout *FieldAssistantForm::makeActions()
{
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    // This lambda runs only within makeActions and may capture by reference; the click handler
    // lives on, so it copies the action.
    const auto add = [&](FieldAIAction action, const QString &title, StudioButton::Look look) {
        auto *button = new StudioButton({title}, look);
        connect(button, &StudioButton::clicked, this, [this, action] { emit requested(action); });
        row->addWidget(button);
        return button;
    };
    m_write = add(FieldAIAction::Write, "Générer", StudioButton::Look::Prominent);
    for (const auto &[action, title] : reworks)
        m_reworks.append(add(action, title, StudioButton::Look::Link));
    row->addStretch();
    return row;
}

QWidget *FieldAssistantForm::makeProgress()
{
    auto *stop = new StudioButton({"Arrêter"}, StudioButton::Look::Link);
    connect(stop, &StudioButton::clicked, &m_model, &FieldAssistantModel::reset);

    auto *progress = new QWidget;
    auto *row = new QHBoxLayout(progress);
    row->setContentsMargins({});
    row->setSpacing(10);
    row->addWidget(new Spinner);
    row->addWidget(new Label("Préparation de la proposition…", TextStyle::Callout, Ink::Secondary), 1);
    row->addWidget(stop);
    return progress;
}

QWidget *FieldAssistantForm::makeProposal()
{
    // The form scrolls, not the field: none of the text to be reviewed hides inside it.
    StudioField *text = makeDraftField("Texte proposé", m_model.proposal(), std::numeric_limits<int>::max());
    followCaret(text);

    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins({});
    column->setSpacing(8);
    column->addWidget(new Label("Proposition", TextStyle::Headline));
    column->addWidget(text);
    // Focusing the section, as present does, puts the caret in its text field.
    section->setFocusProxy(text);
    return section;
}

void FieldAssistantForm::followCaret(StudioField *field)
{
    // The caret's rectangle is in the field's viewport coordinates, so it is mapped to the
    // content, which ensureVisible counts in. The focus test keeps text that arrives in an
    // unfocused field from scrolling the form.
    const auto reveal = [this, field] {
        if (field->hasFocus())
            ensureVisible(0, field->viewport()->mapTo(widget(), field->cursorRect().center()).y(), 0, 24);
    };
    // Once the field has grown by the new line.
    connect(field, &StudioField::cursorPositionChanged, this, reveal, Qt::QueuedConnection);
}

void FieldAssistantForm::fitHeight()
{
    // Measured without the bar, which could otherwise make the text wrap enough to keep itself there.
    const int needed = widget()->heightForWidth(width());
    setVerticalScrollBarPolicy(needed > tallest ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // A content of 150 gives a form of 190, one of 300 gives 300, and one of 520 gives 400 with
    // the bar. The new height causes a resize and so a second run, which finds the same width and
    // settles on the same result.
    setFixedHeight(std::clamp(needed, shortest, tallest));
}
