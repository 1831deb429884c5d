#pragma once

#include "richtext/MarkdownEditing.h"

#include <QKeySequence>

class QKeyEvent;

/// How a formatting action is offered to the teacher.
struct MarkdownCommand
{
    MarkdownAction action;
    QString title;
    QString icon;
    QKeyCombination keys;

    /// In the order of the toolbar.
    [[nodiscard]] static const QList<MarkdownCommand> &all();

    /// The action whose key equivalent the event is.
    [[nodiscard]] static std::optional<MarkdownAction> matching(const QKeyEvent &event);

    [[nodiscard]] QString shortcutLabel() const { return QKeySequence(keys).toString(QKeySequence::NativeText); }
};
