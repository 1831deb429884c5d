/*
 * Fills a wrapping layout with one checkable button for each choice. A click only writes the
 * choice's id to the binding; each chip observes that binding and checks itself when the value is
 * its own. The chips therefore need no button group and know nothing of each other.
 */
#include "ui/ChoiceChips.h"

#include "ui/ActionLabel.h"
#include "ui/FlowLayout.h"
#include "ui/HoverButton.h"
#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"
#include "ui/Theme.h"

using namespace StudioStyle;

namespace {

class Chip : public HoverButton
{
public:
    Chip(const Choice &choice, const Binding<QString> &selection)
    {
        setTitle(choice.label);
        setFont(StudioStyle::font(TextStyle::Callout, QFont::Medium));
        setCheckable(true);
        // Both lambdas copy the id, since `choice` is a reference into a list that may be gone
        // when they run.
        connect(this, &HoverButton::clicked, this, [selection, id = choice.id] { selection.set(id); });
        selection.observe(this, [this, id = choice.id](const QString &selected) { setChecked(selected == id); });
    }

    // `paintFace` centres the label in the whole chip, so this width leaves 12 pixels free on
    // either side.
    [[nodiscard]] QSize sizeHint() const override { return {ActionLabel{title()}.width(font()) + 2 * padding, 26}; }

protected:
    /// Only the binding checks a chip.
    void nextCheckState() override {}

    void paintFace(QPainter &painter) override
    {
        if (isChecked()) {
            Surfaces::fill(painter, rect(), cornerRadius(), mixed(accent(palette()), Qt::black, 0.1 * hover()));
            if (Theme::showsFocus(this))
                Surfaces::paintFocusRingOnAccent(painter, rect(), cornerRadius());
        } else {
            Surfaces::fill(painter, rect(), cornerRadius(), primary(palette(), 0.05 + 0.05 * hover()));
            Surfaces::stroke(painter, rect(), cornerRadius(), line(palette()));
        }
        ActionLabel{title()}.paint(painter, rect(), isChecked() ? QColor(Qt::white) : ink(palette(), Ink::Primary));
    }

    [[nodiscard]] double cornerRadius() const override { return Surfaces::capsule; }

private:
    static constexpr int padding = 12;
};

}

ChoiceChips::ChoiceChips(const QString &title, const QList<Choice> &choices, const Binding<QString> &selection,
                         QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(title);
    auto *flow = new FlowLayout(6, this);
    // Clears the layout's default margins, so that the chips line up with the widget's edges.
    flow->setContentsMargins({});
    for (const Choice &choice : choices)
        flow->addWidget(new Chip(choice, selection));
}
