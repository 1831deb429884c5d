/*
 * Builds one row over a bound outcome: a badge that shows the verb, a field that edits the
 * statement through its binding, and a remove button. The row never touches the list itself.
 * Clicks on the badge and the button are passed on as signals, and whoever owns the row has to act
 * on them.
 */
#include "insights/OutcomeRow.h"

#include "model/ScenarioBindings.h"
#include "ui/ActionLabel.h"
#include "ui/IconButton.h"
#include "ui/StudioField.h"
#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"

#include <QBoxLayout>
#include <QPainter>

using namespace StudioStyle;

namespace {

class VerbBadge : public HoverButton
{
public:
    explicit VerbBadge(const Binding<QString> &verb)
    {
        setFont(StudioStyle::font(TextStyle::Caption, QFont::DemiBold));
        setToolTip("Modifier le niveau de Bloom et le verbe");
        // An outcome without a verb still needs a badge that can be read and clicked.
        verb.observe(this, [this](const QString &shown) { setTitle(shown.isEmpty() ? "Bloom" : shown); });
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        constexpr int narrowest = 88; // Most verbs fit, so the statements line up.
        constexpr int widest = 160;
        // A title 50 wide makes 70 with its padding and is raised to 88; one of 100 gives 120; one
        // of 150 makes 170 and is cut to 160.
        return {std::clamp(ActionLabel{title()}.width(font()) + 2 * padding, narrowest, widest), 22};
    }

protected:
    // Half the height turns the ends into semicircles.
    [[nodiscard]] double cornerRadius() const override { return height() / 2.0; }

    void paintFace(QPainter &painter) override
    {
        // The verb is part of the scenario, which stays legible when read-only.
        painter.setOpacity(1);
        const QColor color = ink(palette(), Ink::Accent);
        Surfaces::fill(painter, rect(), cornerRadius(), faded(color, 0.14 + 0.08 * hover()));
        ActionLabel{title()}.paint(painter, rect().adjusted(padding, 0, -padding, 0), color);
    }

private:
    static constexpr int padding = 10;
};

}

OutcomeRow::OutcomeRow(const Binding<Outcome> &outcome, QWidget *parent)
    : QWidget(parent)
{
    auto *badge = new VerbBadge(ScenarioBindings::text(outcome, "verb"));
    auto *statement = new StudioField("L’élève sera capable de…", ScenarioBindings::text(outcome, "text"),
                                      StudioField::Lines::Wrapping, StudioField::Look::Plain);
    auto *remove = new IconButton("Retirer l’acquis", "close", 10);
    // Were a click to give it the focus, the next row would inherit it.
    remove->setFocusPolicy(Qt::TabFocus);
    connect(badge, &QAbstractButton::clicked, this, &OutcomeRow::editRequested);
    connect(remove, &QAbstractButton::clicked, this, &OutcomeRow::removalRequested);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->setSpacing(10);
    // All three are centred on the statement's first line.
    const auto add = [row](QWidget *widget, int lineHeight) {
        // Each cell pushes its widget down by half of what its line lacks to the button's side.
        // Were that side 28, the badge with its 22 would get 3.
        auto *cell = new QVBoxLayout;
        cell->setContentsMargins(0, (IconButton::side - lineHeight) / 2, 0, 0);
        cell->setSpacing(0);
        cell->addWidget(widget);
        // Takes the height gained when the statement wraps, so the badge and the button stay at
        // the top.
        cell->addStretch();
        row->addLayout(cell);
    };
    add(badge, badge->sizeHint().height());
    // The minimum height stands for a single line; the full height would shift a wrapped
    // statement.
    add(statement, statement->minimumSizeHint().height());
    add(remove, IconButton::side);
}
