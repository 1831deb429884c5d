/*
 * Builds the editor sheet around two bindings, the text and the chosen layout. The writing pane
 * edits the text binding, whose changes refresh the preview; the segmented control in the header
 * writes the layout binding, whose changes show or hide the panes. One controller links the text
 * view with the toolbar.
 */
#include "ui/markdown/MarkdownEditorSheet.h"

#include "ui/FA.h"
#include "ui/Label.h"
#include "ui/ReadingArea.h"
#include "ui/SegmentedControl.h"
#include "ui/StudioButton.h"
#include "ui/StudioCard.h"
#include "ui/markdown/MarkdownEditorController.h"
#include "ui/markdown/MarkdownPreview.h"
#include "ui/markdown/MarkdownTextView.h"
#include "ui/markdown/MarkdownToolbar.h"
#include "ui/markdown/PreviewGround.h"

#include <QGridLayout>

namespace {

/// As stored in the preferences.
namespace EditorLayout {
constexpr auto write = "write";
constexpr auto split = "split";
constexpr auto preview = "preview";
}

constexpr int paneRadius = 12;

// Without preferences the layout lives in a binding of its own, for this sheet alone.
Binding<QString> storedLayout(Preferences *preferences)
{
    const Binding<QString> stored =
        preferences ? preferences->text("markdownEditorLayout") : Binding<QString>::holding({});
    // Any value other than "write" or "preview" reads as "split", so an unknown stored layout
    // still shows both panes. Choosing a layout stores its name unchanged.
    const auto read = [](const QString &layout) {
        return layout == EditorLayout::write || layout == EditorLayout::preview ? layout : EditorLayout::split;
    };
    return stored.part(read, [](QString &value, const QString &layout) { value = layout; });
}

}

// The order of the members matters: the toolbar and the writing pane take the controller, and the
// preview pane takes the preview, so these must be initialised before them.
MarkdownEditorSheet::MarkdownEditorSheet(const QString &label, const Binding<QString> &text,
                                         const EditorContext &context, const std::optional<FieldAIPurpose> &aiPurpose,
                                         const std::optional<QString> &collaborationField, QWidget *opener)
    : Sheet(label, opener)
    , m_label(label)
    , m_text(text)
    , m_layout(storedLayout(context.preferences))
    , m_controller(new MarkdownEditorController(this))
    , m_preview(new MarkdownPreview(14.5, "L’aperçu apparaîtra ici.", MarkdownPreview::Formulas::Live))
    , m_toolbar(new MarkdownToolbar(m_controller))
    , m_writingPane(makeWritingPane(context))
    , m_previewPane(makePreviewPane())
{
    auto *panes = new QHBoxLayout;
    panes->setSpacing(12);
    for (QWidget *pane : {m_writingPane, m_previewPane}) {
        // With their size hints ignored and equal stretch, the panes share the width evenly
        // whatever they contain, and one alone takes all of it.
        pane->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        panes->addWidget(pane, 1);
    }

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(14);
    column->addLayout(makeHeader(context, aiPurpose));
    if (collaborationField && context.presence)
        column->addWidget(context.presence->makeFieldBanner(*collaborationField));
    column->addWidget(m_toolbar);
    column->addLayout(panes, 1);
    column->addLayout(makeFooter(context));
    setSizes({760, 480}, {1000, 640});

    // `showLayout` touches the toolbar and both panes, so observing starts only once they are in
    // place.
    m_layout.observe(this, [this](const QString &layout) { showLayout(layout); });
    m_text.observe(this, [this](const QString &) { updatePreview(); });
    // The activity takes precedence; the moment is followed only where there is no activity.
    if (context.fieldAIActivity)
        closeWhenGone(*context.fieldAIActivity);
    else if (context.fieldAIMoment)
        closeWhenGone(*context.fieldAIMoment);
}

QLayout *MarkdownEditorSheet::makeHeader(const EditorContext &context, const std::optional<FieldAIPurpose> &aiPurpose)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(new Label(m_label, StudioStyle::font(TextStyle::Title2, QFont::Bold)), 1);
    // Help needs both a purpose and a factory in the context; lacking either, the header goes
    // without it.
    if (aiPurpose && context.fieldHelp)
        row->addWidget(context.fieldHelp(m_label, m_text, *aiPurpose, context));
    row->addWidget(new SegmentedControl("Affichage",
                                        {{EditorLayout::write, {"Écrire", "write"}},
                                         {EditorLayout::split, {"Côte à côte", "split"}},
                                         {EditorLayout::preview, {"Aperçu", "eye"}}},
                                        m_layout));
    return row;
}

QWidget *MarkdownEditorSheet::makeWritingPane(const EditorContext &context)
{
    // The view registers itself with the controller when constructed, which is what makes the
    // toolbar's commands reach it.
    auto *view = new MarkdownTextView(m_label, m_text, m_controller, 15);
    context.readOnly.observe(view, [view](bool readOnly) { view->setReadOnly(readOnly); });

    auto *pane = new StudioCard(paneRadius);
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(2, 4, 2, 4);
    layout->addWidget(view);
    // Lets `showLayout` give the focus to the pane and have it land in the text.
    pane->setFocusProxy(view);
    return pane;
}

QWidget *MarkdownEditorSheet::makePreviewPane()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(14, 14, 14, 14);
    column->addWidget(m_preview);

    auto *scroll = new ReadingArea(paneRadius);
    scroll->setAccessibleName("Aperçu");
    scroll->setWidget(content);
    // Has to follow `setWidget`, which in a Qt scroll area turns the filling on; the ground
    // painted by the pane would be hidden otherwise.
    content->setAutoFillBackground(false);

    auto *tag = new Label("Aperçu", StudioStyle::font(TextStyle::Caption2, QFont::DemiBold), Ink::Tertiary);
    // The tag lies over the scroll area, in the same grid cell, so clicks and the wheel must pass
    // through it to the preview.
    tag->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *corner = new QVBoxLayout;
    corner->setContentsMargins(0, 3, 12, 0);
    corner->addWidget(tag);

    auto *pane = new PreviewGround(paneRadius, 0.5);
    auto *layers = new QGridLayout(pane);
    layers->setContentsMargins(0, 2, 0, 2);
    layers->addWidget(scroll, 0, 0);
    layers->addLayout(corner, 0, 0, Qt::AlignTop | Qt::AlignRight);
    return pane;
}

QLayout *MarkdownEditorSheet::makeFooter(const EditorContext &context)
{
    auto *reminder = new Label(
        "Markdown : **gras**, *italique*, ## titre, - liste, > citation, [lien](https://…). LaTeX : $…$ ou $$…$$.",
        TextStyle::Caption, Ink::Secondary);
    reminder->setWordWrap(true);

    auto *help = new StudioButton({"Aide"}, StudioButton::Look::Link, StudioButton::Size::Small);
    // The click calls `showHelp` without checking it, so the button is enabled only when there is
    // one. The lambda keeps its own copy, as `context` is a reference that may not outlive the
    // constructor.
    help->setEnabled(bool(context.showHelp));
    connect(help, &StudioButton::clicked, this, [showHelp = context.showHelp] { showHelp("mise-en-forme"); });

    auto *done = new StudioButton({"Terminé"}, StudioButton::Look::Prominent);
    done->setDefault(true);
    connect(done, &StudioButton::clicked, this, &QDialog::accept);

    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(new FA("info", 12));
    row->addWidget(reminder, 1);
    row->addWidget(help);
    row->addWidget(done);
    return row;
}

void MarkdownEditorSheet::showLayout(const QString &layout)
{
    // The toolbar acts on the writing pane, so the two are hidden together.
    m_toolbar->setVisible(layout != EditorLayout::preview);
    m_writingPane->setVisible(layout != EditorLayout::preview);
    m_previewPane->setVisible(layout != EditorLayout::write);
    (layout == EditorLayout::preview ? m_previewPane : m_writingPane)->setFocus();
    // Comes after the visibility is set: a hidden preview is not updated, so one that reappears
    // has to catch up with what was typed meanwhile.
    updatePreview();
}

void MarkdownEditorSheet::updatePreview()
{
    // In the "write" layout typing costs no rendering. `isHidden` tells whether the pane itself
    // was hidden, unlike `isVisible`, which is also false until the sheet is shown; the preview
    // can thus be filled before that.
    if (!m_previewPane->isHidden())
        m_preview->setText(m_text.get());
}
