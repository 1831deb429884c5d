#pragma once

#include "assistant/attachments/AssistantDocument.h"

#include <QCoroTask>
#include <QStringList>

#include <stop_token>

/// Turns the files that the teacher attaches into text. Every refusal is a `UserError` that names the file.
namespace AssistantDocumentReader {

constexpr qsizetype maximumBytes = 25'000'000;
constexpr qsizetype maximumCharacters = 100'000;

/// The extensions that a file chooser offers, in lower case and without their dot. A file with any other is
/// read as text.
[[nodiscard]] QStringList contentTypes();

/// Reads the bytes in the format that the name's extension tells.
[[nodiscard]] AssistantDocument document(const QByteArray &bytes, const QString &name);

/// Reads a regular file on another thread. Throws a `CancellationError` when `stop` was requested meanwhile.
[[nodiscard]] QCoro::Task<AssistantDocument> read(QString path, std::stop_token stop = {});

}
