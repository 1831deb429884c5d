#include "richtext/RichText.h"

#include <cstddef>
#include <cstdint>

/// Every reading of a field's Markdown, of the whole text and of its first line.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)RichText::blocks(text);
    (void)RichText::html(text);
    (void)RichText::containsMath(text);
    const QString line = text.section('\n', 0, 0);
    (void)RichText::inlineHtml(line);
    (void)RichText::spans(line);
    (void)RichText::attributed(line);
    return 0;
}
