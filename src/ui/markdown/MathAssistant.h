#pragma once

#include "core/Binding.h"
#include "richtext/MarkdownEditing.h"
#include "ui/Popover.h"
#include "ui/markdown/MathPalette.h"

class MarkdownEditorController;
class StudioField;

/// Helps to write the formula that the controller has asked for: LaTeX field, preview and templates.
/// It closes with the request, and closing it ends the request.
class MathAssistant : public Popover
{
    Q_OBJECT

public:
    MathAssistant(MarkdownEditorController *controller, QWidget *anchor);

private:
    [[nodiscard]] QWidget *makePositionPicker() const;
    [[nodiscard]] QWidget *makePreview() const;
    [[nodiscard]] QWidget *makeTemplates();
    [[nodiscard]] QWidget *makeTemplateGrid(const QList<MathTemplate> &templates);
    [[nodiscard]] QLayout *makeFooter(MarkdownEditorController *controller);
    void insertTemplate(const QString &code);

    Binding<MarkdownEditing::Formula> m_formula;
    StudioField *m_field;
};
