/*
 * Builds a row of icon keys, one for each entry of MarkdownCommand::all() and in that order. A
 * click goes straight to the controller's perform(), and the row keeps no state of its own. The
 * Math key has a second part to play: when the controller emits mathRequested, a new MathAssistant
 * opens with that key as its anchor.
 */
#include "ui/markdown/MarkdownToolbar.h"

#include "ui/Divider.h"
#include "ui/HoverButton.h"
#include "ui/Icons.h"
#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"
#include "ui/markdown/MarkdownCommand.h"
#include "ui/markdown/MarkdownEditorController.h"
#include "ui/markdown/MathAssistant.h"

#include <QHBoxLayout>

namespace {

class ToolbarKey : public HoverButton
{
public:
    explicit ToolbarKey(const MarkdownCommand &command)
        : m_icon(command.icon)
    {
        setTitle(command.title);
        setToolTip(command.title + " (" + command.shortcutLabel() + ')');
        // A click leaves the focus, and so the selection's colour, in the text.
        setFocusPolicy(Qt::TabFocus);
    }

    [[nodiscard]] QSize sizeHint() const override { return {30, 26}; }

protected:
    void paintFace(QPainter &painter) override
    {
        // The opacity of the ground is 0.05 when hover() is 0 and 0.10 when it is 1.
        Surfaces::fill(painter, rect(), cornerRadius(), StudioStyle::primary(palette(), 0.05 + 0.05 * hover()));
        Icons::paint(painter, rect(), m_icon, 13, StudioStyle::primary(palette()));
    }

private:
    QString m_icon;
};

void addDivider(QHBoxLayout *row)
{
    auto *divider = new Divider(Qt::Vertical);
    divider->setFixedHeight(18);
    row->addSpacing(3);
    row->addWidget(divider);
    row->addSpacing(3);
}

}

MarkdownToolbar::MarkdownToolbar(MarkdownEditorController *controller, QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName("Barre de formatage Markdown");
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->setSpacing(4);
    for (const MarkdownCommand &command : MarkdownCommand::all()) {
        const MarkdownAction action = command.action;
        // Link and Math each begin a new group, so the divider goes in before their key.
        if (action == MarkdownAction::Link || action == MarkdownAction::Math)
            addDivider(row);
        auto *key = new ToolbarKey(command);
        row->addWidget(key);
        connect(key, &ToolbarKey::clicked, controller, [controller, action] { controller->perform(action); });
        if (action == MarkdownAction::Math) {
            // The click does not open the assistant itself: it opens on the controller's signal,
            // whatever caused the request.
            connect(controller, &MarkdownEditorController::mathRequested, key,
                    [controller, key] { (new MathAssistant(controller, key))->show(); });
        }
    }
    row->addStretch();
}
