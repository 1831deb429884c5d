#pragma once

#include "core/Preferences.h"
#include "document/OpenDocument.h"

/// The open documents, at most one for each file. It knows no window: the application follows its signals.
class DocumentController : public QObject
{
    Q_OBJECT

public:
    /// Shared, because a window that is closing still shows its document for a moment.
    using Document = std::shared_ptr<OpenDocument>;

    explicit DocumentController(Preferences &preferences);

    /// In the order in which they were opened.
    [[nodiscard]] QList<Document> documents() const { return m_documents; }

    /// Null when the file is not open.
    [[nodiscard]] Document documentAt(const QString &path) const;

    /// Reads the file unless it is already open, and has it shown. Throws a `UserError`.
    Document open(const QString &path);

    Document openUntitled(const ScenarioDocument &content);

    /// Refuses the file of another open document. Throws a `UserError`.
    void saveAs(OpenDocument &document, const QString &path);

    /// At once, without saving and without asking.
    void close(OpenDocument &document);

signals:
    void showRequested(const DocumentController::Document &document);
    void closed(OpenDocument *document);

private:
    Document add(const Document &document);
    void remember(const OpenDocument &document);

    Preferences &m_preferences;
    QList<Document> m_documents;
};
