/*
 * Keeps the list of open documents and announces by signals which one to show or which has closed.
 * Paths go through documentAt before a document is opened or saved elsewhere, which keeps two
 * documents off the same file.
 */
#include "document/DocumentController.h"

#include "document/RecentFiles.h"
#include "model/ScenarioError.h"

DocumentController::DocumentController(Preferences &preferences)
    : m_preferences(preferences)
{
}

DocumentController::Document DocumentController::documentAt(const QString &path) const
{
    // An untitled document has no file, so it is passed over and never matches a path.
    const auto found = std::ranges::find_if(
        m_documents, [&](const Document &document) { return document->file() && document->file()->isAt(path); });
    return found == m_documents.end() ? nullptr : *found;
}

DocumentController::Document DocumentController::open(const QString &path)
{
    Document document = documentAt(path);
    // The document is built before it is listed, so a failure to read leaves the list as it was.
    if (!document)
        document = add(std::make_shared<OpenDocument>(DocumentFile(path)));
    remember(*document);
    emit showRequested(document);
    return document;
}

DocumentController::Document DocumentController::openUntitled(const ScenarioDocument &content)
{
    Document document = add(std::make_shared<OpenDocument>(content));
    emit showRequested(document);
    return document;
}

void DocumentController::saveAs(OpenDocument &document, const QString &path)
{
    // Saving a document over its own file is allowed; only another document's file is refused.
    if (const Document other = documentAt(path); other && other.get() != &document)
        throw ScenarioError::invalid("Ce fichier est ouvert dans une autre fenêtre. Choisissez un autre nom.");
    document.saveAs(path);
}

void DocumentController::close(OpenDocument &document)
{
    const auto found = std::ranges::find(m_documents, &document, &Document::get);
    if (found == m_documents.end())
        return;
    // This reference keeps the document alive through its closing and the signal, even if the list
    // held the last one. A document that is not listed is ignored, without a signal.
    const Document closing = m_documents.takeAt(found - m_documents.begin());
    closing->close();
    emit closed(closing.get());
}

DocumentController::Document DocumentController::add(const Document &document)
{
    // Captures a plain pointer: a shared one, held by the document's own connection, would keep
    // the document alive for ever.
    connect(document.get(), &OpenDocument::pathChanged, this, [this, moved = document.get()] { remember(*moved); });
    m_documents.append(document);
    return document;
}

/// A file of another format is left out: opening it again would make yet another copy of it.
void DocumentController::remember(const OpenDocument &document)
{
    if (document.savesAutomatically())
        RecentFiles::note(m_preferences, document.file()->path());
}
