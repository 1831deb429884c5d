#pragma once

#include "assistant/AssistantModel.h"
#include "assistant/ModelWatcher.h"
#include "core/Binding.h"

/// What the parts of one assistant pane share: the window's conversation, the AI settings and the text being typed.
/// It says `changed` for any of them.
class AssistantPaneState : public ChangeNotifier
{
    Q_OBJECT

public:
    /// Whether the pane was opened to make a new scenario with the assistant.
    enum class Mode { Editing, Creation };

    AssistantPaneState(AssistantModel &windowModel, AIServices &sharedServices, Mode mode);

    /// Calls `show` now and after every change, for as long as `context` lives.
    void follow(const QObject *context, const std::function<void()> &show) const;

    [[nodiscard]] bool ready() const;
    [[nodiscard]] bool canSend() const;
    [[nodiscard]] bool hasTeacherProfile() const;

    /// Puts a text in the composer, and gives it the keyboard.
    void compose(const QString &text);

    AssistantModel &model;
    AIServices &services;
    ModelWatcher watcher;
    const bool creationMode;
    const Binding<QString> prompt = Binding<QString>::holding({});

signals:
    void settingsRequested();
    void filesRequested();
    void reviewRequested();
    void focusRequested();
};
