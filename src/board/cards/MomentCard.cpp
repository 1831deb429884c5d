/*
 * Builds the two parts around a moment's activities, a head with title and texts and a foot with
 * buttons and notes, and paints the card behind them. Texts are bound directly to the moment,
 * while an observer refreshes what is derived from it: the accessible name, the type strip and the
 * total duration. Whether the notes show is held in a binding from outside, which the toggle
 * writes and an observer reads back.
 */
#include "board/cards/MomentCard.h"

#include "board/drag/BoardHandle.h"
#include "core/FrenchNumber.h"
#include "model/FieldKey.h"
#include "model/ScenarioBindings.h"
#include "ui/Divider.h"
#include "ui/IconButton.h"
#include "ui/Label.h"
#include "ui/Menus.h"
#include "ui/StudioButton.h"
#include "ui/StudioField.h"
#include "ui/Surfaces.h"
#include "ui/TypeStrip.h"
#include "ui/markdown/ExpandableText.h"

#include <QBoxLayout>
#include <QPainter>

namespace {

constexpr int padding = 16;

// Without a size constraint, the layout does not force a minimum size on the part, whose height
// can then be set from outside.
QVBoxLayout *columnIn(QWidget *part, const QMargins &margins)
{
    auto *column = new QVBoxLayout(part);
    column->setSizeConstraint(QLayout::SetNoConstraint);
    column->setContentsMargins(margins);
    column->setSpacing(padding);
    return column;
}

Label *makeGrip()
{
    QFont font = StudioStyle::font(10, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    auto *grip = new Label("MOMENT", font, Ink::Tertiary);
    grip->setIcon("grip");
    // Six pixels more than the text needs, for a larger area to grab.
    grip->setMinimumHeight(grip->sizeHint().height() + 6);
    grip->setCursor(Qt::OpenHandCursor);
    return grip;
}

}

MomentCard::MomentCard(QString id, const BoardActions &actions, EditorContext context, const Binding<bool> &notesShown,
                       QWidget *parent)
    : MomentBlock(parent)
    , m_id(std::move(id))
    , m_actions(actions)
    , m_moment(ScenarioBindings::moment(actions.scenario(), m_id))
    , m_context(std::move(context))
{
    // Must come before the parts are made, since field() passes this context to every text field.
    m_context.fieldAIMoment = m_moment;
    // C++ does not fix which argument is evaluated first, so neither part may rely on the other
    // having been built.
    setParts(makeHead(), makeFoot(notesShown));
    BoardHandle::attach(this);
    if (m_context.presence)
        m_context.presence->outline(this, m_id, radius);
}

QMenu *MomentCard::actionsMenu() const
{
    return m_actions.momentMenu(m_id, place());
}

void MomentCard::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    Surfaces::paintCard(painter, Surfaces::trimmed(rect(), event->rect()), radius, palette());
}

QWidget *MomentCard::makeHead()
{
    auto *head = new QWidget(this);
    auto *strip = new TypeStrip(6);
    auto *duration = new Label({}, StudioStyle::font(TextStyle::Caption, QFont::Medium), Ink::Secondary);
    duration->setIcon("clock");
    // Kept in a variable because the observer below shows and hides it.
    QWidget *intentions = field("Intentions pédagogiques", "intentions");

    auto *activitiesHeading = new QHBoxLayout;
    activitiesHeading->addWidget(
        new Label("Activités", StudioStyle::font(TextStyle::Subheadline, QFont::DemiBold), Ink::Secondary), 1);
    activitiesHeading->addWidget(duration);

    // No margin at the bottom here, nor at the top of the foot: the activities come between the
    // two.
    QVBoxLayout *column = columnIn(head, {padding, padding, padding, 0});
    column->addWidget(strip);
    column->addWidget(titleRow());
    column->addWidget(field("Objectifs du moment", "objectives", FieldAIPurpose{FieldAIPurpose::Kind::Objectives}));
    column->addWidget(intentions);
    column->addWidget(new Divider);
    column->addLayout(activitiesHeading);

    // Observes the whole moment, because the strip and the duration depend on its activities and
    // not just on its own fields.
    m_moment.observe(this, [this, strip, duration](const Moment &moment) {
        setAccessibleName(moment["title"]);
        strip->setActivities(moment.activities());
        duration->setText(FrenchNumber::minutes(moment.duration()));
    });
    // This setting belongs to the scenario, so it shows or hides the field on every moment's card
    // alike.
    ScenarioBindings::intentionsVisible(m_actions.scenario()).observe(this, [intentions](bool visible) {
        intentions->setVisible(visible);
    });
    return head;
}

QWidget *MomentCard::titleRow()
{
    auto *title = new StudioField("Titre du moment", ScenarioBindings::text(m_moment, "title"),
                                  StudioField::Lines::Wrapping, StudioField::Look::Plain);
    title->setFont(StudioStyle::font(TextStyle::Title3, QFont::DemiBold));
    title->setLineRange(1, 4);

    auto *more = new IconButton("Actions du moment", "other", 14);
    more->setToolTip("Déplacer, dupliquer ou supprimer le moment");
    connect(more, &IconButton::clicked, this, [this, more] { Menus::showBelow(actionsMenu(), more); });

    auto *texts = new QVBoxLayout;
    texts->setSpacing(6);
    texts->addWidget(makeGrip());
    texts->addWidget(title);

    auto *header = new QWidget;
    // Set on the whole row, so it also appears over children that have no tooltip of their own;
    // the menu button keeps its own.
    header->setToolTip("Glisser pour déplacer le moment");
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins({});
    row->setSpacing(8);
    row->addLayout(texts, 1);
    row->addWidget(more, 0, Qt::AlignTop);
    return header;
}

QWidget *MomentCard::makeFoot(const Binding<bool> &notesShown)
{
    using Look = StudioButton::Look;
    auto *add = new StudioButton({"Activité", "plus"}, Look::Bordered, StudioButton::Size::Small);
    add->setToolTip("Déposer une activité ici pour la placer à la fin de ce moment");
    connect(add, &StudioButton::clicked, this, [this] { m_actions.addActivity(m_id); });

    auto *toggle = new StudioButton({"Notes", "doc"}, Look::Borderless, StudioButton::Size::Small);
    toggle->setCheckable(true);
    // Connected to clicked and not toggled: the observer below calls setChecked(), which emits
    // toggled but never clicked, so a change of the binding is not written back. Going through
    // animate() lets the cards below make room gradually. The inner lambda captures by reference
    // and is valid only until this handler returns.
    connect(toggle, &StudioButton::clicked, this,
            [this, notesShown](bool checked) { m_actions.animate([&] { notesShown.set(checked); }); });

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(add);
    buttons->addWidget(toggle);
    buttons->addStretch();

    auto *foot = new QWidget(this);
    // Built even while hidden, so that toggling only changes its visibility.
    QWidget *notes = field("Notes de l’enseignant", "notes");
    QVBoxLayout *column = columnIn(foot, {padding, 0, padding, padding});
    column->addLayout(buttons);
    column->addWidget(notes);
    // Button and field both follow the binding, so they agree whoever changes it.
    notesShown.observe(this, [toggle, notes](bool shown) {
        toggle->setChecked(shown);
        notes->setVisible(shown);
    });
    return foot;
}

QWidget *MomentCard::field(const QString &label, const QString &key, const std::optional<FieldAIPurpose> &purpose)
{
    // The same key selects the text and, with the moment's id, identifies the field. No parent is
    // given, since the layout that receives the field provides one.
    return new ExpandableText(label, ScenarioBindings::text(m_moment, key), m_context, purpose,
                              FieldKey::moment(m_id, key));
}
