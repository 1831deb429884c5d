#pragma once

#include "ui/EditorContext.h"
#include "ui/Sheet.h"

class MarkdownEditorController;
class MarkdownPreview;

/// The large editor of a long text: writing pane, preview, or both. Every edit is written through the binding
/// at once, so closing it by any means loses nothing.
class MarkdownEditorSheet : public Sheet
{
    Q_OBJECT

public:
    /// With a purpose the sheet offers field help; with a field key it shows who else is in that field.
    MarkdownEditorSheet(const QString &label, const Binding<QString> &text, const EditorContext &context,
                        const std::optional<FieldAIPurpose> &aiPurpose,
                        const std::optional<QString> &collaborationField, QWidget *opener);

private:
    [[nodiscard]] QLayout *makeHeader(const EditorContext &context, const std::optional<FieldAIPurpose> &aiPurpose);
    [[nodiscard]] QWidget *makeWritingPane(const EditorContext &context);
    [[nodiscard]] QWidget *makePreviewPane();
    [[nodiscard]] QLayout *makeFooter(const EditorContext &context);
    void showLayout(const QString &layout);
    void updatePreview();

    QString m_label;
    Binding<QString> m_text;
    Binding<QString> m_layout;
    MarkdownEditorController *m_controller;
    MarkdownPreview *m_preview;
    QWidget *m_toolbar;
    QWidget *m_writingPane;
    QWidget *m_previewPane;
};
