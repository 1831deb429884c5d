/*
 * Splits a fenced reply into lines and drops the outer two.
 */
#include "assistant/ModelReply.h"

#include "core/Unicode.h"

std::optional<QString> ModelReply::unfenced(const QString &reply)
{
    constexpr auto fence = "```";
    const QString text = reply.trimmed();
    if (!text.startsWith(fence))
        return text;
    const QStringList lines = text.split('\n');
    if (lines.size() < 3 || Unicode::trimmedSpaces(lines.last()) != fence)
        return std::nullopt;
    // The opening line goes whole, with any language name after the fence.
    return lines.sliced(1, lines.size() - 2).join('\n');
}
