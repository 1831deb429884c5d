/*
 * Turns an attached file into plain text of limited length. read() runs documentAt() on another
 * thread, which loads the bytes and passes them to document(). There rawText() picks a converter
 * by extension, tidied() removes surplus blanks, and the text is cut to the limit. A failure on
 * that thread travels in a Result until read() asks for its value.
 */
#include "assistant/attachments/AssistantDocumentReader.h"

#include "assistant/attachments/DocumentText.h"
#include "core/Files.h"
#include "core/Result.h"
#include "core/Unicode.h"
#include "interchange/ScenarioImporter.h"
#include "model/ScenarioError.h"
#include "platform/Cancellation.h"

#include <QCoroFuture>
#include <QFileInfo>
#include <QtConcurrentRun>

namespace {

struct Format
{
    const char *extension;
    QString (*text)(const QByteArray &bytes);
};

// Extensions must be in lower case, because rawText() lowers the file's before comparing.
// contentTypes() lists them in this order.
constexpr Format formats[] = {
    {"pdf", DocumentText::pdf},           {"docx", DocumentText::word},    {"pptx", DocumentText::slides},
    {"xlsx", DocumentText::spreadsheet},  {"txt", ScenarioImporter::text}, {"md", ScenarioImporter::text},
    {"markdown", ScenarioImporter::text}, {"csv", ScenarioImporter::text}, {"tsv", ScenarioImporter::text},
    {"json", ScenarioImporter::text},     {"html", DocumentText::html},    {"htm", DocumentText::html},
    {"rtf", DocumentText::rtf},
};

ScenarioError refusal(const QString &name, const QString &reason)
{
    return ScenarioError::invalid("« " + name + " » " + reason);
}

ScenarioError tooLarge(const QString &name)
{
    return refusal(name, "dépasse 25 Mo.");
}

QString rawText(const QByteArray &bytes, const QString &name)
{
    const QString extension = QFileInfo(name).suffix().toLower();
    const auto *format = std::ranges::find(formats, extension, &Format::extension);
    try {
        return format == std::end(formats) ? ScenarioImporter::text(bytes) : format->text(bytes);
    } catch (const UserError &error) {
        // Thrown again with the file name in front, since the converters receive only bytes.
        throw refusal(name, ": " + error.message());
    }
}

/// Without blanks at the end of a line, and with one empty line at most in a row. In one pass: a pattern would go
/// over a long run of blanks again for each of them.
QString tidied(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar unit : text) {
        // Blanks go only when a line feed arrives, so those inside a line stay. For example, "a",
        // two spaces, four line feeds and "b" become "a", two line feeds and "b".
        while (unit == '\n' && (result.endsWith(' ') || result.endsWith('\t')))
            result.chop(1);
        if (unit != '\n' || !result.endsWith(u"\n\n"))
            result += unit;
    }
    // PDF and RTF can spell out half of a surrogate pair, which does not survive the way through UTF-8.
    return (result.isValidUtf16() ? result : QString::fromUtf8(result.toUtf8())).trimmed();
}

Result<AssistantDocument> documentAt(const QString &path)
{
    return Result<AssistantDocument>::of([&path] {
        const QString name = QFileInfo(path).fileName();
        const std::optional<QByteArray> bytes = Files::readAtMost(path, AssistantDocumentReader::maximumBytes);
        if (!bytes)
            throw tooLarge(name);
        return AssistantDocumentReader::document(*bytes, name);
    });
}

}

QStringList AssistantDocumentReader::contentTypes()
{
    QStringList extensions;
    for (const Format &format : formats)
        extensions.append(format.extension);
    return extensions;
}

AssistantDocument AssistantDocumentReader::document(const QByteArray &bytes, const QString &name)
{
    // Repeated here for callers that bring their own bytes and do not pass through documentAt().
    if (bytes.size() > maximumBytes)
        throw tooLarge(name);
    const QString text = tidied(rawText(bytes, name));
    // Tested after tidying, so a file of blanks alone is refused too.
    if (text.isEmpty())
        throw refusal(name, "ne contient pas de texte lisible. Un PDF numérisé doit d’abord être converti en texte.");
    const QString kept = Unicode::prefix(text, maximumCharacters);
    return {.name = name, .text = kept, .truncated = kept.size() < text.size()};
}

QCoro::Task<AssistantDocument> AssistantDocumentReader::read(QString path, std::stop_token stop)
{
    QFuture<Result<AssistantDocument>> reading = QtConcurrent::run(documentAt, path);
    const Result<AssistantDocument> result = co_await reading;
    // The stop is looked at only once the reading has ended; a running conversion is not broken
    // off.
    checkCancellation(stop);
    co_return result.value();
}
