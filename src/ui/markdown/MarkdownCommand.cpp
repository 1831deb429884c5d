/*
 * Holds the one table of formatting commands and finds the action that a key event stands for.
 * `matching` goes through the table that `all` returns, so a command added there gets its shortcut
 * too.
 */
#include "ui/markdown/MarkdownCommand.h"

#include <QKeyEvent>

namespace {

/// The key that bears the 7 in the top row, as X11 and Wayland number it. With Shift it often gives another sign.
constexpr quint32 sevenKeyCode = 16;

}

const QList<MarkdownCommand> &MarkdownCommand::all()
{
    using enum MarkdownAction;
    constexpr Qt::KeyboardModifiers control = Qt::ControlModifier;
    constexpr Qt::KeyboardModifiers controlShift = Qt::ControlModifier | Qt::ShiftModifier;
    static const QList<MarkdownCommand> commands = {
        {Bold, "Gras", "bold", control | Qt::Key_B},
        {Italic, "Italique", "italic", control | Qt::Key_I},
        {Heading, "Titre", "heading", controlShift | Qt::Key_H},
        {List, "Liste à puces", "list", controlShift | Qt::Key_L},
        {OrderedList, "Liste numérotée", "orderedList", controlShift | Qt::Key_7},
        {Quote, "Citation", "quote", controlShift | Qt::Key_Q},
        {Link, "Lien", "link", control | Qt::Key_K},
        {Math, "Formule mathématique", "math", controlShift | Qt::Key_M},
    };
    return commands;
}

std::optional<MarkdownAction> MarkdownCommand::matching(const QKeyEvent &event)
{
    // The keypad flag is dropped, since the comparison below wants exactly the same modifiers:
    // Ctrl+Shift+B is not Bold.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    for (const MarkdownCommand &command : all()) {
        // On a US keyboard Ctrl+Shift+7 arrives as an ampersand, which differs from `Key_7`; its
        // scan code 16 still finds the numbered list.
        const bool sameKey = event.key() == command.keys.key()
                             || (command.keys.key() == Qt::Key_7 && event.nativeScanCode() == sevenKeyCode);
        if (sameKey && modifiers == command.keys.keyboardModifiers())
            return command.action;
    }
    return std::nullopt;
}
