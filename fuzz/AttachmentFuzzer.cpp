#include "FuzzInput.h"
#include "assistant/attachments/AssistantDocumentReader.h"
#include "core/Unicode.h"
#include "core/UserError.h"

#include <QCoreApplication>

#include <cstdlib>

namespace {

/// One of each reader, and a name with no known extension for plain text.
const QStringList names{"cours.pdf", "cours.docx", "cours.pptx", "cours.xlsx", "cours.html", "cours.rtf", "cours.txt"};

}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The PDF reader needs an application object.
    static const QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const FuzzInput::Choice input = FuzzInput::chosen(data, size, std::size_t(names.size()));
    try {
        const AssistantDocument document = AssistantDocumentReader::document(input.bytes, names[qsizetype(input.kind)]);
        // No more than an attachment holds, counted as the teacher counts characters.
        if (Unicode::graphemes(document.text).size() > AssistantDocumentReader::maximumCharacters)
            std::abort();
    } catch (const UserError &) {
    }
    return 0;
}
