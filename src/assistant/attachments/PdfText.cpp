#include "assistant/attachments/AssistantDocumentReader.h"
#include "assistant/attachments/DocumentText.h"
#include "core/Unicode.h"
#include "model/ScenarioError.h"

#include <QBuffer>
#include <QPdfDocument>

namespace {

/// A small file can show one long page a million times. The margin is for blanks and combining accents.
constexpr qsizetype enoughText = 10 * AssistantDocumentReader::maximumCharacters;

/// Stands for the hyphen of a word that goes on at the next line.
constexpr QChar lineEndHyphen = u'\uFFFE';

}

QString DocumentText::pdf(const QByteArray &bytes)
{
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&device);
    if (document.error() == QPdfDocument::Error::IncorrectPassword)
        throw ScenarioError::invalid("PDF protégé par un mot de passe.");
    if (document.pageCount() == 0)
        throw ScenarioError::invalid("PDF illisible.");

    QString text;
    for (int page = 0; page < document.pageCount() && text.size() < enoughText; ++page)
        text += document.getAllText(page).text() + "\n\n";
    return Unicode::withLineFeeds(text.replace(lineEndHyphen, '-'));
}
