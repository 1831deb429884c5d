/*
 * Lists the outcomes as rows and writes every change back to one list binding. Adding and editing
 * open the Bloom editor with a callback that updates the list, and removal updates it directly.
 * The observer on that binding then brings the rows into line, so no method here touches the rows
 * after a change. Outcomes are tracked by key rather than by position.
 */
#include "insights/BloomOutcomes.h"

#include "insights/BloomEditor.h"
#include "insights/OutcomeRow.h"
#include "ui/Label.h"
#include "ui/StudioButton.h"
#include "ui/TabOrder.h"

BloomOutcomes::BloomOutcomes(const Binding<Scenario> &scenario, const EditorContext &context, QWidget *parent)
    : QWidget(parent)
    , m_outcomes(LearningOutcomes::list(scenario))
    , m_context(context)
    , m_hint(new Label("Formulez un acquis observable à partir de la taxonomie de Bloom.", TextStyle::Callout,
                       Ink::Secondary))
    , m_add(new StudioButton({"Ajouter un acquis", "plus"}, StudioButton::Look::Link))
    , m_rowColumn(new QVBoxLayout)
    , m_rows(m_rowColumn)
{
    m_hint->setWordWrap(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(10);
    column->addWidget(m_hint);
    column->addLayout(m_rowColumn);
    column->addWidget(m_add);

    connect(m_add, &QAbstractButton::clicked, this, &BloomOutcomes::add);
    m_outcomes.observe(this, [this](const JSONArray &outcomes) {
        // The hint shows only while the list is empty.
        m_hint->setVisible(outcomes.isEmpty());
        if (m_rows.reconcile(LearningOutcomes::keys(outcomes), [this](const OutcomeKey &key) { return makeRow(key); }))
            TabOrder::chain(m_add, {this}); // The rows take the place of the button, which then follows them.
    });
}

OutcomeRow *BloomOutcomes::makeRow(const OutcomeKey &key)
{
    // The row receives a binding to its outcome, not a copy. Its signals carry no argument, so the
    // key is captured for both handlers.
    auto *row = new OutcomeRow(LearningOutcomes::outcome(m_outcomes, key));
    connect(row, &OutcomeRow::editRequested, this, [this, key] { edit(key); });
    connect(row, &OutcomeRow::removalRequested, this, [this, key] { remove(key); });
    return row;
}

void BloomOutcomes::add()
{
    // Captures the binding by value, so the callback can run later without relying on this
    // method's locals.
    const auto save = [outcomes = m_outcomes](const JSONObject &fields) {
        outcomes.update([&](JSONArray &all) { LearningOutcomes::add(all, fields); });
    };
    (new BloomEditor({}, save, m_context, this))->open();
}

void BloomOutcomes::edit(const OutcomeKey &key)
{
    // Taken when the editor opens and handed to revise() with the new fields, so that on saving it
    // has both the state the teacher started from and the result.
    const Outcome original = LearningOutcomes::outcome(m_outcomes, key).get();
    const auto save = [outcomes = m_outcomes, key, original](const JSONObject &fields) {
        outcomes.update([&](JSONArray &all) { LearningOutcomes::revise(all, key, original, fields); });
    };
    (new BloomEditor(original, save, m_context, this))->open();
}

void BloomOutcomes::remove(const OutcomeKey &key)
{
    m_outcomes.update([&](JSONArray &all) { LearningOutcomes::remove(all, key); });
}
