/*
 * Sets out the top row of the pane: a painted badge, the title above the model menu, then the
 * restart and settings buttons. Restarting acts directly on the model, while the settings button
 * only passes its click on as a signal of the pane state.
 */
#include "assistant/views/AssistantHeader.h"

#include "assistant/views/AssistantPaneState.h"
#include "assistant/views/ModelMenuButton.h"
#include "ui/IconButton.h"
#include "ui/Icons.h"
#include "ui/Label.h"
#include "ui/Surfaces.h"

namespace {

class Badge : public QWidget
{
public:
    Badge() { setFixedSize(30, 30); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The colours are taken from the palette at each painting, so a change of theme shows at
        // the next one.
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, StudioStyle::accent(palette()));
        gradient.setColorAt(1, StudioStyle::faded(StudioStyle::accent(palette()), 0.7));
        QPainter painter(this);
        Surfaces::fill(painter, rect(), 9, gradient);
        Icons::paint(painter, rect(), "wand", 14, Qt::white);
    }
};

QWidget *makeRestartButton(AssistantPaneState &state)
{
    auto *button = new IconButton("Nouvelle conversation", "plus", 13);
    state.follow(button, [button, &model = state.model] {
        // There must be something to leave behind: one attachment is enough, even without a
        // message. A running reply keeps the button disabled.
        button->setEnabled(!model.busy() && !(model.messages().isEmpty() && model.attachments().isEmpty()));
    });
    // With the state as context object, the connection ends when the state is destroyed, and the
    // captured reference is not used after that.
    QObject::connect(button, &IconButton::clicked, &state, [&state] {
        // This comes before beginCreation(), so that the creation starts in the new conversation
        // and not in the one being left.
        state.model.newConversation();
        if (state.creationMode && state.ready())
            state.model.beginCreation();
        state.compose({});
    });
    return button;
}

}

AssistantHeader::AssistantHeader(AssistantPaneState &state, QWidget *parent)
    : QWidget(parent)
{
    auto *title = new Label("Assistant", TextStyle::Headline);
    title->markAsHeading();
    auto *names = new QVBoxLayout;
    names->setSpacing(1);
    names->addWidget(title);
    names->addWidget(new ModelMenuButton(state), 0, Qt::AlignLeft);

    auto *settings = new IconButton("Réglages de l’assistant", "settings", 13);
    connect(settings, &IconButton::clicked, &state, &AssistantPaneState::settingsRequested);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(10);
    row->addWidget(new Badge);
    // The stretch gives the names all the spare width, which pushes the two buttons to the right
    // edge.
    row->addLayout(names, 1);
    row->addWidget(makeRestartButton(state));
    row->addWidget(settings);
}
