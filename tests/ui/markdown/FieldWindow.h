/*
 * Sets up what the field tests share: a text binding, preferences in a scratch folder, an editor
 * context and a bare window. The helpers build on each other: `edit` sets the text and calls
 * `openSheet`, which calls `showField` if the window has no layout yet. Tests then change `text`
 * or `context` and watch the widgets follow.
 */
#pragma once

#include "support/Drive.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"
#include "ui/markdown/ExpandableText.h"
#include "ui/markdown/MarkdownEditorSheet.h"
#include "ui/markdown/MarkdownTextView.h"

#include <QVBoxLayout>

/// A window with one long text field, "Consignes".
class FieldWindow : public testing::Test
{
protected:
    ExpandableText *showField(std::optional<FieldAIPurpose> purpose = {}, std::optional<QString> focus = {})
    {
        auto *field = new ExpandableText("Consignes", text, context, std::move(purpose), std::move(focus));
        (new QVBoxLayout(&window))->addWidget(field, 0, Qt::AlignTop);
        window.resize(1100, 720);
        Drive::activate(&window);
        return field;
    }

    MarkdownEditorSheet *openSheet()
    {
        // A layout means that the test has already placed a field, perhaps inside its own scroll
        // area; a second one would make the click by name ambiguous.
        if (!window.layout())
            showField();
        Drive::activate(&window);
        Drive::click(&window, "Consignes");
        return Drive::window<MarkdownEditorSheet>();
    }

    MarkdownTextView *edit(const QString &initial)
    {
        text.set(initial);
        return Drive::find<MarkdownTextView>(openSheet());
    }

    ScratchFolder folder;
    // Needs `folder` to exist, and `context` points to it, so the order of these members matters.
    Preferences preferences{folder.path("settings.conf")};
    Binding<QString> text = Binding<QString>::holding({});
    EditorContext context{.preferences = &preferences};
    // Declared last and so destroyed first, taking its child widgets with it while the text,
    // context and preferences still exist.
    QWidget window;
};
