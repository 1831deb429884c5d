/*
 * Lets the user compose a LaTeX formula in a popover and hand it to the controller. One shared
 * formula, which starts as the controller's selected one, ties the parts together: the field edits
 * its code, the position picker its block flag, and the preview and the insert button follow its
 * changes. A template key just adds text to the field, so its code takes the same path as typing.
 * The insert button passes the result to the controller, whose mathRequestEnded signal closes the
 * popover.
 */
#include "ui/markdown/MathAssistant.h"

#include "core/Unicode.h"
#include "ui/HoverButton.h"
#include "ui/Label.h"
#include "ui/SegmentedControl.h"
#include "ui/StudioButton.h"
#include "ui/StudioField.h"
#include "ui/markdown/MarkdownEditorController.h"
#include "ui/markdown/MarkdownPreview.h"
#include "ui/markdown/PreviewGround.h"

#include <QGridLayout>

using MarkdownEditing::Formula;

namespace {

constexpr int assistantWidth = 580;
constexpr int padding = 18;
constexpr int templateColumns = 3;

class TemplateKey : public HoverButton
{
public:
    explicit TemplateKey(const MathTemplate &item)
        : m_code(item.code)
    {
        setTitle(item.label);
        setToolTip("Insérer : " + item.label);
        // The width of 160 in sizeHint() is ignored, so the keys share the width of the grid and a
        // long label cannot widen the popover.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }

    [[nodiscard]] QSize sizeHint() const override { return {160, 38}; }

protected:
    void paintFace(QPainter &painter) override
    {
        // Both lines are drawn in this one area, the label against its top and the code against
        // its bottom. In a key 38 high it is 28 high, which has to hold the two fonts without
        // overlap.
        const QRect area = rect().adjusted(8, 5, -8, -5);
        const auto drawLine = [&](const QString &text, const QFont &font, Ink ink, Qt::Alignment alignment) {
            painter.setFont(font);
            painter.setPen(StudioStyle::ink(palette(), ink));
            painter.drawText(area, int(alignment), QFontMetrics(font).elidedText(text, Qt::ElideRight, area.width()));
        };
        Surfaces::fill(painter, rect(), cornerRadius(), StudioStyle::primary(palette(), 0.05 + 0.05 * hover()));
        drawLine(title(), StudioStyle::font(TextStyle::Caption, QFont::Medium), Ink::Primary, Qt::AlignTop);
        drawLine(m_code, StudioStyle::monospacedFont(10), Ink::Secondary, Qt::AlignBottom);
    }

private:
    QString m_code;
};

// The widgets have no parent yet: they get one when the column is installed on a widget, directly
// or through an outer layout.
QVBoxLayout *stack(int spacing, std::initializer_list<QWidget *> widgets)
{
    auto *column = new QVBoxLayout;
    column->setContentsMargins({});
    column->setSpacing(spacing);
    for (QWidget *widget : widgets)
        column->addWidget(widget);
    return column;
}

QWidget *caption(const QString &text)
{
    return new Label(text, StudioStyle::font(TextStyle::Caption, QFont::DemiBold), Ink::Secondary);
}

// Puts the delimiters around the bare code: x^{n} becomes $x^{n}$ in the text, or stands on a line
// of its own between two lines of $$ as a block. Blank code gives an empty text rather than a lone
// pair of delimiters.
QString markdownOf(const Formula &formula)
{
    if (Unicode::isBlank(formula.code))
        return {};
    return formula.block ? "$$\n" + formula.code + "\n$$" : '$' + formula.code + '$';
}

}

// The field binds to a part of m_formula while it is being constructed, so m_formula must stay
// declared before m_field in the class.
MathAssistant::MathAssistant(MarkdownEditorController *controller, QWidget *anchor)
    : Popover(anchor)
    , m_formula(Binding<Formula>::holding(controller->selectedFormula()))
    , m_field(new StudioField(
          R"(Ex. : \frac{a}{b})",
          m_formula.part(&Formula::code, [](Formula &formula, const QString &code) { formula.code = code; }),
          StudioField::Lines::Wrapping))
{
    m_field->setAccessibleName("LaTeX");
    m_field->setFont(StudioStyle::monospacedFont(13));
    m_field->setLineRange(2, 6);
    m_field->setUndoRedoEnabled(true);
    m_field->moveCursor(QTextCursor::End);

    auto *heading = new Label("Insérer une formule", TextStyle::Headline);
    setWindowTitle(heading->text());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(12);
    // The popover follows the size its content asks for, growing and shrinking with the field, the
    // preview and the template grid. The strut below keeps the content at least 580 - 2 * 18 = 544
    // wide, so that the width does not follow the content too.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addStrut(assistantWidth - 2 * padding);
    column->addLayout(stack(
        2, {heading, new Label("Saisissez du LaTeX ou partez d’un modèle.", TextStyle::Callout, Ink::Secondary)}));
    column->addWidget(makePositionPicker(), 0, Qt::AlignLeft);
    column->addLayout(stack(4, {caption("LaTeX"), m_field}));
    column->addLayout(stack(4, {caption("Aperçu"), makePreview()}));
    column->addWidget(makeTemplates());
    column->addLayout(makeFooter(controller));
    m_field->setFocus();

    // The two connections make a circle: the end of the request closes the popover, and its
    // closing cancels the request. An end that comes from the controller therefore leads back to
    // cancelMathRequest().
    connect(this, &QDialog::finished, controller, &MarkdownEditorController::cancelMathRequest);
    connect(controller, &MarkdownEditorController::mathRequestEnded, this, &QWidget::close);
}

QWidget *MathAssistant::makePositionPicker() const
{
    // Translates between the block flag and the ids of the two segments below, which must match
    // these strings. Any id other than "block" counts as inline.
    const Binding<QString> position =
        m_formula.part([](const Formula &formula) { return QString(formula.block ? "block" : "inline"); },
                       [](Formula &formula, const QString &id) { formula.block = id == "block"; });
    return new SegmentedControl("Position", {{"inline", {"Dans le texte"}}, {"block", {"Centrée"}}}, position);
}

QWidget *MathAssistant::makePreview() const
{
    auto *preview = new MarkdownPreview(16, "La formule apparaîtra ici.");
    preview->setMinimumHeight(34);
    preview->setMaximumHeight(200); // The buttons below must stay on the screen.
    m_formula.observe(preview, [preview](const Formula &formula) { preview->setText(markdownOf(formula)); });

    auto *ground = new PreviewGround(8, 0.6);
    ground->setLayout(stack(0, {preview}));
    // Set after stack(), which takes all margins away.
    ground->layout()->setContentsMargins(8, 8, 8, 8);
    return ground;
}

QWidget *MathAssistant::makeTemplates()
{
    // The name of a category is also its id, here and in the segments, so names must differ: two
    // alike would show both grids at once. The list must not be empty, because first() needs an
    // entry.
    const auto chosen = Binding<QString>::holding(MathPalette::categories().first().name);
    QList<SegmentedControl::Segment> segments;
    for (const MathPalette::Category &category : MathPalette::categories())
        segments.append({category.name, {category.name}});

    QVBoxLayout *column = stack(
        6, {caption("Modèles"), new SegmentedControl("Catégorie", segments, chosen, SegmentedControl::Look::Small)});
    auto *section = new QWidget;
    section->setLayout(column);
    // Every grid is built now and stays in the column; a choice just changes which one is visible.
    // Hidden grids take no room in the layout.
    for (const MathPalette::Category &category : MathPalette::categories()) {
        QWidget *grid = makeTemplateGrid(category.items);
        column->addWidget(grid);
        chosen.observe(grid, [grid, name = category.name](const QString &id) { grid->setVisible(id == name); });
    }
    return section;
}

QWidget *MathAssistant::makeTemplateGrid(const QList<MathTemplate> &templates)
{
    auto *widget = new QWidget;
    auto *grid = new QGridLayout(widget);
    grid->setContentsMargins({});
    grid->setSpacing(6);
    for (int index = 0; index < templates.size(); ++index) {
        auto *key = new TemplateKey(templates[index]);
        connect(key, &TemplateKey::clicked, this, [this, code = templates[index].code] { insertTemplate(code); });
        // Fills row by row: with three columns, index 4 lands in row 1, column 1.
        grid->addWidget(key, index / templateColumns, index % templateColumns);
    }
    return widget;
}

QLayout *MathAssistant::makeFooter(MarkdownEditorController *controller)
{
    auto *cancel = new StudioButton({"Annuler"});
    connect(cancel, &StudioButton::clicked, this, &QDialog::reject);

    auto *insert = new StudioButton({"Insérer"}, StudioButton::Look::Prominent);
    insert->setDefault(true);
    // The same test for blank code as in markdownOf(), so a formula without a preview cannot be
    // inserted either.
    m_formula.observe(insert,
                      [insert](const Formula &formula) { insert->setEnabled(!Unicode::isBlank(formula.code)); });
    // The formula is read at the click, with the spaces around its code removed. The button does
    // not close the popover; that is left to mathRequestEnded.
    connect(insert, &StudioButton::clicked, controller, [controller, formula = m_formula] {
        controller->insertFormula({formula.get().code.trimmed(), formula.get().block});
    });

    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new Label("$…$ dans le texte · $$…$$ centrée", TextStyle::Caption, Ink::Tertiary), 1);
    row->addWidget(cancel);
    row->addWidget(insert);
    return row;
}

// Adds the code at the end of the field, wherever the caret was. Moving the caret first also drops
// a selection, which the insertion would otherwise replace.
void MathAssistant::insertTemplate(const QString &code)
{
    const QString typed = m_field->text();
    m_field->moveCursor(QTextCursor::End);
    // The space keeps a command apart from the letters after it: \pi followed by x^{n} must become
    // \pi x^{n}, since \pix would read as another command.
    m_field->insertPlainText(typed.isEmpty() || typed.endsWith(' ') ? code : ' ' + code);
    m_field->setFocus();
}
