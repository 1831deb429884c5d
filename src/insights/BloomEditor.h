#pragma once

#include "insights/LearningOutcomes.h"
#include "model/BloomCategory.h"
#include "ui/EditorContext.h"
#include "ui/Sheet.h"

/// Where the teacher chooses the level, the verb and the statement of one outcome. Nothing is written until
/// "Enregistrer".
class BloomEditor : public Sheet
{
    Q_OBJECT

public:
    /// Gets the level, its label, the verb and the text, under the keys of an outcome.
    using Save = std::function<void(const JSONObject &fields)>;

    /// `original` is empty for a new outcome.
    BloomEditor(const Outcome &original, Save save, const EditorContext &context, QWidget *opener,
                const Result<QList<BloomCategory>> &catalog = BloomCategory::bundled());

private:
    [[nodiscard]] Binding<QString> draftText(const QString &key) const;
    [[nodiscard]] std::optional<QString> levelLabel() const;

    [[nodiscard]] QWidget *form(const EditorContext &context) const;
    [[nodiscard]] QWidget *levelPicker() const;
    [[nodiscard]] QWidget *verbGrid(const BloomCategory &level) const;
    [[nodiscard]] QWidget *statementField(const EditorContext &context) const;
    [[nodiscard]] QWidget *saveButton();
    void save();

    QList<BloomCategory> m_levels;
    Binding<Outcome> m_draft;
    Save m_save;
};
