/*
 * Gathers the changes of the model, the watcher and the prompt into one `changed`, so a view needs
 * only `follow`. The conditions are worked out on each call and never stored, so they can't go
 * stale.
 */
#include "assistant/views/AssistantPaneState.h"

#include "ai/accounts/AIServices.h"
#include "core/Unicode.h"

AssistantPaneState::AssistantPaneState(AssistantModel &windowModel, AIServices &sharedServices, Mode mode)
    : model(windowModel)
    , services(sharedServices)
    , watcher(sharedServices)
    , creationMode(mode == Mode::Creation)
{
    const ChangeNotifier *sources[] = {&model, &watcher, prompt.notifier()};
    for (const ChangeNotifier *source : sources)
        connect(source, &ChangeNotifier::changed, this, &ChangeNotifier::changed);
}

void AssistantPaneState::follow(const QObject *context, const std::function<void()> &show) const
{
    // A parentless `context` would not end the connection; its destruction does.
    connect(this, &ChangeNotifier::changed, context, show);
    show();
}

bool AssistantPaneState::ready() const
{
    return ModelAccess::isReady(services);
}

bool AssistantPaneState::canSend() const
{
    // An attachment is enough to send with a blank prompt, but not while a file is still being
    // read.
    return ready() && !model.isReading() && (!Unicode::isBlank(prompt.get()) || !model.attachments().isEmpty());
}

bool AssistantPaneState::hasTeacherProfile() const
{
    return !Unicode::isBlank(services.settings.teacherProfile());
}

void AssistantPaneState::compose(const QString &text)
{
    prompt.set(text);
    emit focusRequested();
}
