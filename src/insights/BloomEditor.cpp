/*
 * Edits a private draft of one outcome in a sheet. The level picker, the verb chips and the two
 * fields all bind to that draft, so a change made through one shows in the others. Saving passes
 * the draft's fields to the callback and closes the sheet, while cancelling only closes it. When
 * the catalogue can't be loaded, a message takes the place of the form and there is no save
 * button.
 */
#include "insights/BloomEditor.h"

#include "core/Unicode.h"
#include "model/ScenarioBindings.h"
#include "ui/AdaptiveGrid.h"
#include "ui/Label.h"
#include "ui/SegmentedControl.h"
#include "ui/StudioButton.h"
#include "ui/StudioField.h"
#include "ui/Surfaces.h"
#include "ui/markdown/ExpandableText.h"

#include <QBoxLayout>
#include <QPainter>
#include <QScrollArea>

using namespace StudioStyle;

namespace {

constexpr int sheetWidth = 650;
constexpr int formHeight = 544; ///< With room for four rows of verbs and a statement of two lines.
constexpr int margin = 26;
constexpr int spacing = 18;
// Serves both as the chips' preferred width and as the width given to the grid, so the two must
// stay in step.
constexpr int narrowestChip = 124;
// Compared with BloomCategory::id, so it must be an id of the catalogue, not a displayed label.
constexpr auto defaultLevel = "comprendre";

// A click only writes the verb to the binding, and the observer then sets the check. Clicking the
// chosen chip again therefore leaves it checked, and chips need no button group to exclude one
// another.
class VerbChip : public HoverButton
{
public:
    VerbChip(const QString &verb, const Binding<QString> &selection)
    {
        setTitle(verb);
        setCheckable(true);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(this, &HoverButton::clicked, this, [selection, verb] { selection.set(verb); });
        // The verb field shares this binding, so typing a listed verb by hand checks its chip too,
        // and typing anything else unchecks it.
        selection.observe(this, [this, verb](const QString &selected) { setChecked(Unicode::equal(selected, verb)); });
    }

    [[nodiscard]] QSize sizeHint() const override { return {narrowestChip, 30}; }

protected:
    /// Only the binding checks a chip.
    void nextCheckState() override {}

    [[nodiscard]] double cornerRadius() const override { return 8; }

    void paintFace(QPainter &painter) override
    {
        Surfaces::fill(painter, rect(), cornerRadius(),
                       isChecked() ? faded(accent(palette()), 0.18) : primary(palette(), 0.05 + 0.04 * hover()));
        if (isChecked())
            Surfaces::stroke(painter, rect(), cornerRadius(), accent(palette()), 1.5);
        // Long verbs are cut with an ellipsis inside a margin of 10 on each side.
        const QRect text = rect().adjusted(10, 0, -10, 0);
        painter.setPen(primary(palette()));
        painter.drawText(text, Qt::AlignVCenter, fontMetrics().elidedText(title(), Qt::ElideRight, text.width()));
    }
};

// Copies just the three editable keys, so whatever else the original holds never reaches the draft
// or the save callback. The default level applies only when the key is absent: a category stored
// as an empty string stays empty.
Outcome draftOf(const Outcome &original)
{
    const QString level = original.fields.contains("category") ? original["category"] : defaultLevel;
    return {{{{"category", level}, {"verb", original["verb"]}, {"text", original["text"]}}}};
}

/// A long statement scrolls rather than push the buttons off the screen.
QScrollArea *scrolling(QWidget *form)
{
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the form follow the width of the viewport, which matters because the horizontal scroll
    // bar is switched off.
    area->setWidgetResizable(true);
    area->setWidget(form);
    return area;
}

}

// A failed catalogue leaves m_levels empty, and every later step that depends on the levels is
// skipped by testing `catalog` again. The draft is set up before the widgets, which bind to it as
// they are built.
BloomEditor::BloomEditor(const Outcome &original, Save save, const EditorContext &context, QWidget *opener,
                         const Result<QList<BloomCategory>> &catalog)
    : Sheet("Acquis d’apprentissage", opener)
    , m_levels(catalog ? catalog.value() : QList<BloomCategory>())
    , m_draft(Binding<Outcome>::holding(draftOf(original)))
    , m_save(std::move(save))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(spacing);
    column->addWidget(new Label(windowTitle(), StudioStyle::font(TextStyle::Title2, QFont::Bold)));
    if (catalog)
        column->addWidget(scrolling(form(context)), 1);
    else
        column->addWidget(new Label("Impossible de charger la taxonomie de Bloom.", TextStyle::Body, Ink::Danger));

    auto *cancel = new StudioButton({"Annuler"});
    connect(cancel, &StudioButton::clicked, this, &Sheet::reject);
    auto *buttons = new QHBoxLayout;
    column->addLayout(buttons);
    buttons->addWidget(cancel);
    buttons->addStretch();
    if (catalog)
        buttons->addWidget(saveButton());

    // With a form the height is fixed in advance and longer content scrolls. Without one, the
    // sheet shrinks to its message and button, so the hint must be read after everything is in the
    // column.
    const QSize size(sheetWidth, catalog ? formHeight : column->sizeHint().height());
    setSizes(size, size);
    setFixedWidth(sheetWidth);
}

// Gives access to one key of the shared draft, so that widgets built from separate calls with the
// same key still edit the same value.
Binding<QString> BloomEditor::draftText(const QString &key) const
{
    return ScenarioBindings::text(m_draft, key);
}

/// Nothing when the catalogue lacks the chosen level.
std::optional<QString> BloomEditor::levelLabel() const
{
    const auto level = std::ranges::find(m_levels, m_draft.get()["category"], &BloomCategory::id);
    return level == m_levels.end() ? std::nullopt : std::optional(level->label);
}

QWidget *BloomEditor::form(const EditorContext &context) const
{
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins({});
    column->setSpacing(spacing);
    column->addWidget(levelPicker());
    column->addWidget(new Label("Choisir un verbe", TextStyle::Headline));
    // Every level gets its grid up front and only the one whose id matches the draft is visible.
    // Switching level writes nothing to the verb here, so a verb picked under another level stays
    // in the field. A category that the catalogue lacks hides all the grids.
    for (const BloomCategory &level : m_levels) {
        QWidget *grid = verbGrid(level);
        column->addWidget(grid);
        draftText("category").observe(grid, [grid, id = level.id](const QString &chosen) {
            grid->setVisible(chosen == id);
        });
    }
    auto *fields = new QVBoxLayout;
    column->addLayout(fields);
    fields->setSpacing(10);
    auto *verb = new StudioField("Verbe", draftText("verb"));
    // The caption reuses the field's accessible name, so the visible and the spoken wording can't
    // drift apart.
    fields->addWidget(new FieldLabel(verb->accessibleName()));
    fields->addWidget(verb);
    fields->addWidget(statementField(context));
    column->addStretch(1);
    return form;
}

QWidget *BloomEditor::levelPicker() const
{
    QList<SegmentedControl::Segment> segments;
    // The id is what gets compared and stored in the draft; the label is only for display.
    for (const BloomCategory &level : m_levels)
        segments.append({level.id, {level.label}});
    return new SegmentedControl("Niveau de Bloom", segments, draftText("category"));
}

QWidget *BloomEditor::verbGrid(const BloomCategory &level) const
{
    auto *holder = new QWidget;
    auto *grid = new AdaptiveGrid(narrowestChip, 8, holder);
    for (const QString &verb : level.verbs)
        grid->addWidget(new VerbChip(verb, draftText("verb")));
    return holder;
}

QWidget *BloomEditor::statementField(const EditorContext &context) const
{
    auto *field = new ExpandableText("L’élève sera capable de…", draftText("text"), context);
    // Watches the whole draft rather than one key, because the purpose combines the level and the
    // verb and must be renewed when either changes. A level unknown to the catalogue is passed by
    // its raw category.
    m_draft.observe(field, [this, field](const Outcome &draft) {
        field->setAIPurpose(
            FieldAIPurpose{FieldAIPurpose::Kind::Outcome, levelLabel().value_or(draft["category"]), draft["verb"]});
    });
    return field;
}

QWidget *BloomEditor::saveButton()
{
    auto *button = new StudioButton({"Enregistrer"}, StudioButton::Look::Prominent, StudioButton::Size::Regular, this);
    button->setDefault(true);
    connect(button, &StudioButton::clicked, this, &BloomEditor::save);
    // Runs at each change of the draft. The verb only has to be non-empty, while a statement made
    // of blanks alone keeps the button disabled.
    m_draft.observe(button, [button](const Outcome &draft) {
        button->setEnabled(!draft["verb"].isEmpty() && !Unicode::isBlank(draft["text"]));
    });
    return button;
}

// Adds the label to a copy of the fields, so the draft itself never holds "categoryLabel". If the
// category is not in the catalogue, the label is saved as an empty string. The callback runs
// before the sheet closes.
void BloomEditor::save()
{
    JSONObject fields = m_draft.get().fields;
    fields.set("categoryLabel", levelLabel().value_or(QString()));
    m_save(fields);
    accept();
}
