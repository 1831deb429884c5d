#include "ui/Platform.h"

#include "core/Bundle.h"
#include "core/Patterns.h"

#include <QKeySequence>

namespace {

QString shortcutText(const QRegularExpressionMatch &match)
{
    Qt::KeyboardModifiers modifiers = Qt::ControlModifier;
    modifiers.setFlag(Qt::ShiftModifier, match.captured(1).contains(u'⇧'));
    modifiers.setFlag(Qt::AltModifier, match.captured(1).contains(u'⌥'));
    const auto key = Qt::Key(match.captured(2).front().unicode());
    return QKeySequence(QKeyCombination(modifiers, key)).toString(QKeySequence::NativeText);
}

}

QIcon Platform::appIcon()
{
    return QIcon(Bundle::module().path("AppIcon.svg").value_or(""));
}

QString Platform::wording(QString text)
{
    static const std::pair<QString, QString> terms[] = {
        {"ce Mac", "cet ordinateur"},
        {"Ce Mac", "Cet ordinateur"},
        {"votre Mac", "votre ordinateur"},
        {"Votre Mac", "Votre ordinateur"},
        {"le Finder", "le gestionnaire de fichiers"},
        {"⌘↩", "Ctrl+Retour"},
        {"↩", "Retour"},
    };
    static const QRegularExpression shortcut("([⇧⌥]*)⌘([A-Z0-9,])");
    for (const auto &[theirs, ours] : terms)
        text.replace(theirs, ours);
    return Patterns::replaced(text, shortcut, shortcutText);
}
