#pragma once

#include "insights/LearningOutcomes.h"
#include "ui/EditorContext.h"
#include "ui/KeyedRows.h"

class Label;
class OutcomeRow;
class QAbstractButton;

/// The list of a scenario's learning outcomes, each edited in place or in the Bloom editor.
class BloomOutcomes : public QWidget
{
    Q_OBJECT

public:
    BloomOutcomes(const Binding<Scenario> &scenario, const EditorContext &context, QWidget *parent = nullptr);

private:
    [[nodiscard]] OutcomeRow *makeRow(const OutcomeKey &key);
    void add();
    void edit(const OutcomeKey &key);
    void remove(const OutcomeKey &key);

    Binding<JSONArray> m_outcomes;
    EditorContext m_context;
    Label *m_hint;
    QAbstractButton *m_add;
    QVBoxLayout *m_rowColumn;
    KeyedRows<OutcomeKey, OutcomeRow> m_rows;
};
