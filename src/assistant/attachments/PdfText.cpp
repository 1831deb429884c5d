#include "assistant/attachments/AssistantDocumentReader.h"
#include "assistant/attachments/DocumentText.h"
#include "core/Unicode.h"
#include "model/ScenarioError.h"

#include <QBuffer>
#include <QPdfDocument>

namespace {

/// A small file can show one long page a million times. The margin is for blanks and combining accents.
constexpr qsizetype enoughText = 10 * AssistantDocumentReader::maximumCharacters;

/// Each page takes time, and one without text some memory that the PDF library never gives back; a small file can
/// also list one page a million times. A longer document gives its text only if these pages hold enough of it.
constexpr int maximumPages = 10'000;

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
    for (int page = 0; page < document.pageCount() && text.size() < enoughText; ++page) {
        if (page == maximumPages)
            throw ScenarioError::invalid("PDF de plus de 10 000 pages, trop long pour être joint.");
        text += document.getAllText(page).text() + "\n\n";
    }
    return Unicode::withLineFeeds(text.replace(lineEndHyphen, '-'));
}
