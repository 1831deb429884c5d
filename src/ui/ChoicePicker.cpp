/*
 * Shows the label of the bound value on a button, and offers the choices in a menu when clicked.
 * The binding alone holds the selection: the menu is built on it, and observing it refreshes the
 * button. Choices are kept as groups, a plain list being one group without a title.
 */
#include "ui/ChoicePicker.h"

#include "ui/Icons.h"
#include "ui/Menus.h"
#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"

using namespace StudioStyle;

namespace {

constexpr int padding = 10;
constexpr int chevronWidth = 28;
constexpr int pickerHeight = 32;

}

ChoicePicker::ChoicePicker(const QString &title, QList<Choice> choices, const Binding<QString> &selection,
                           QWidget *parent)
    : HoverButton(parent)
    , m_groups{{{}, std::move(choices)}}
    , m_selection(selection)
{
    setTitle(title);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(this, &HoverButton::clicked, this, &ChoicePicker::showMenu);
    selection.observe(this, [this](const QString &) { showSelection(); });
}

void ChoicePicker::setChoices(const QList<Choice> &choices)
{
    setGroups({{{}, choices}});
}

void ChoicePicker::setGroups(const QList<Group> &groups)
{
    m_groups = groups;
    // New choices can give an unchanged value another label, and change which label is widest, so
    // both the text and the size hint are refreshed.
    showSelection();
    updateGeometry();
}

QString ChoicePicker::shownText() const
{
    return Pedagogy::label(m_selection.get(), choices());
}

QSize ChoicePicker::sizeHint() const
{
    // Measures all choices, not the selected one, so the picker keeps its size when the selection
    // changes. A widest label of 99 gives 10 + 100 + 28 = 138; short ones fall back to the minimum
    // of 3 * 28 = 84.
    int widest = 0;
    for (const Choice &choice : choices())
        widest = std::max(widest, fontMetrics().horizontalAdvance(choice.label) + 1);
    return minimumSizeHint().expandedTo({padding + widest + chevronWidth, 0});
}

QSize ChoicePicker::minimumSizeHint() const
{
    return {3 * chevronWidth, pickerHeight};
}

void ChoicePicker::paintFace(QPainter &painter)
{
    const QRect text = rect().adjusted(padding, 0, -chevronWidth, 0);
    Surfaces::fill(painter, rect(), cornerRadius(), primary(palette(), 0.055 + 0.035 * hover()));
    Icons::paint(painter, QRect(text.right(), 0, chevronWidth, height()), "choose", 11, ink(palette(), Ink::Secondary));
    // Disabled only with its page, it belongs to a read-only scenario, which is there to be read.
    if (isEnabledTo(parentWidget()))
        painter.setOpacity(1);
    painter.setPen(primary(palette()));
    painter.drawText(text, Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(shownText(), Qt::ElideRight, text.width()));
}

double ChoicePicker::cornerRadius() const
{
    return Surfaces::fieldRadius;
}

// Joins the groups in their order, for lookups that don't care about headings.
QList<Choice> ChoicePicker::choices() const
{
    QList<Choice> all;
    for (const Group &group : m_groups)
        all += group.choices;
    return all;
}

void ChoicePicker::showMenu()
{
    QMenu *menu = Menus::create(this);
    menu->setMinimumWidth(width());
    // A stored value that is not among the choices gets an entry of its own at the top, labelled
    // with the value itself.
    if (const QString stored = m_selection.get(); !Pedagogy::contains(stored, choices()))
        Menus::addChoices(menu, {}, {{stored, stored}}, m_selection);
    for (const Group &group : std::as_const(m_groups)) {
        // The first group needs no line above it. Comparing addresses works because the loop takes
        // references into `m_groups`, not copies.
        if (group.title.isEmpty() && &group != &m_groups.constFirst())
            menu->addSeparator();
        Menus::addChoices(menu, group.title, group.choices, m_selection);
    }
    Menus::showBelow(menu, this);
}

void ChoicePicker::showSelection()
{
    // Gives assistive tools the value, which is otherwise only painted.
    setAccessibleDescription(shownText());
    update();
}
