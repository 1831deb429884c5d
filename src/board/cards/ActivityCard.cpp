/*
 * Builds an activity's card as a row of chips above a column of texts, all bound to the same
 * activity, so that edits go straight to the scenario and come back through observers. Two of
 * these observers change the card itself: the type sets the tint that paintEvent() uses for header
 * and outline, and the notes decide whether their field exists and shows. The rows are built
 * before the observers are registered, since these rely on m_fields and painting relies on
 * m_header.
 */
#include "board/cards/ActivityCard.h"

#include "board/DurationField.h"
#include "board/cards/ActivityChips.h"
#include "board/competencies/CompetencyTags.h"
#include "board/drag/BoardHandle.h"
#include "model/FieldKey.h"
#include "model/ScenarioBindings.h"
#include "ui/FA.h"
#include "ui/FlowLayout.h"
#include "ui/IconButton.h"
#include "ui/Surfaces.h"
#include "ui/markdown/ExpandableText.h"

#include <QBoxLayout>
#include <QPainter>

using namespace StudioStyle;

namespace {

constexpr int chipSpacing = 7;
constexpr int tintMilliseconds = 200;

constexpr std::pair<const char *, const char *> chipTitles[] = {
    {"groupMode", "Groupe"},      {"teachingMode", "Enseignement"}, {"syncMode", "Rythme"},
    {"locationMode", "Modalité"}, {"evaluationMode", "Évaluation"},
};

}

ActivityCard::ActivityCard(QString id, const BoardActions &actions, EditorContext context, QWidget *parent)
    : BoardItem(parent)
    , m_id(std::move(id))
    , m_actions(actions)
    , m_activity(ScenarioBindings::activity(actions.scenario(), m_id))
    , m_context(std::move(context))
{
    // Set on the card's own copy of the context, and before fieldColumn() runs, because field()
    // hands that copy to each text field.
    m_context.fieldAIActivity = m_activity;
    m_context.fieldAIMoment = ScenarioBindings::momentHolding(actions.scenario(), m_id);

    auto *column = new QVBoxLayout(this);
    // Keeps the layout from imposing its minimum size on the card, whose geometry is set from
    // outside.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addLayout(headerRow());
    column->addLayout(fieldColumn(), 1);

    m_tintChange.setDuration(tintMilliseconds);
    m_tintChange.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_tintChange, &QVariantAnimation::valueChanged, this, [this](const QVariant &tint) {
        m_tint = tint.value<QColor>();
        update();
    });
    ScenarioBindings::text(m_activity, "type").observe(this, [this](const QString &type) { showType(type); });
    ScenarioBindings::text(m_activity, "notes").observe(this, [this](const QString &) { showNotesIfAny(); });

    BoardHandle::attach(this);
    if (m_context.presence)
        m_context.presence->outline(this, m_id, radius);
}

QMenu *ActivityCard::actionsMenu() const
{
    // The place is read when the menu is asked for, so the menu fits where the card is now.
    return m_actions.activityMenu(m_id, place());
}

void ActivityCard::paintEvent(QPaintEvent *event)
{
    const int headerHeight = m_header->geometry().height();
    QPainter painter(this);
    const QRect shape = Surfaces::trimmed(rect(), event->rect());
    Surfaces::fill(painter, shape, radius, surface(palette()));
    // The tint is drawn taller than the header by one radius and clipped at the header's height,
    // which rounds the top corners and leaves the lower edge straight. With a header of 42, the
    // shape is 56 tall and its last 14 are cut off. The clip is lifted before the outline, which
    // goes round the whole card.
    painter.setClipRect(0, 0, width(), headerHeight);
    Surfaces::fill(painter, QRect(0, 0, width(), headerHeight + radius), radius, faded(m_tint, 0.21));
    painter.setClipping(false);
    Surfaces::stroke(painter, shape, radius, faded(m_tint, 0.6));
}

QLayout *ActivityCard::headerRow()
{
    auto *grip = new FA("grip", 12, Ink::Secondary, this);
    grip->setToolTip("Glisser pour déplacer l’activité");
    // As tall as the menu button, so that the two line up at either end of the row.
    grip->setFixedHeight(IconButton::side);
    grip->setCursor(Qt::OpenHandCursor);

    auto *more = new IconButton("Actions de l’activité", "other", 13, this);
    more->setToolTip("Déplacer, dupliquer ou supprimer l’activité");
    connect(more, &IconButton::clicked, this, [this, more] { Menus::showBelow(actionsMenu(), more); });

    // In a narrow list the chips go on a second line.
    auto *chips = new FlowLayout(chipSpacing);
    chips->addWidget(new TypeChip(m_activity, this));
    chips->addWidget(new DurationField(m_activity, DurationField::Look::Chip, this));
    for (const auto &[key, title] : chipTitles)
        chips->addWidget(new ChoiceChip(ActivityChoice::field(m_activity, key, title), this));
    chips->addWidget(new AIASChip(m_activity, this));
    chips->addWidget(new CompetencyChip(m_activity, this));

    m_header = new QHBoxLayout;
    m_header->setContentsMargins(9, 8, 9, 8);
    m_header->setSpacing(chipSpacing);
    // Aligned to the top, like the menu button, so that both stay beside the first line when the
    // chips wrap.
    m_header->addWidget(grip, 0, Qt::AlignTop);
    m_header->addLayout(chips, 1);
    m_header->addWidget(more, 0, Qt::AlignTop);
    return m_header;
}

QLayout *ActivityCard::fieldColumn()
{
    using enum FieldAIPurpose::Kind;
    m_fields = new QVBoxLayout;
    m_fields->setContentsMargins(12, 12, 12, 12);
    m_fields->setSpacing(12);
    m_fields->addWidget(new CompetencyTags(m_activity, this));
    m_fields->addWidget(field("Description de l’activité", "description", FieldAIPurpose{ActivityDescription}));
    m_fields->addWidget(field("Consignes pour les élèves", "instructions", FieldAIPurpose{Instructions}));
    return m_fields;
}

ExpandableText *ActivityCard::field(const QString &label, const QString &key,
                                    const std::optional<FieldAIPurpose> &purpose)
{
    return new ExpandableText(label, ScenarioBindings::text(m_activity, key), m_context, purpose,
                              FieldKey::activity(m_id, key), this);
}

/// Emptying the notes in their editor must not take the field from under it.
void ActivityCard::showNotesIfAny()
{
    // Runs when the text changes and when the field expands or collapses. If the text is emptied
    // while expanded, the field stays; collapsing it then calls this again and hides it. Once
    // made, the field is kept and only shown or hidden.
    const bool hasNotes = !m_activity.get()["notes"].isEmpty();
    if (hasNotes && !m_notes) {
        m_notes = field("Notes de l’activité", "notes");
        m_fields->addWidget(m_notes);
        connect(m_notes, &ExpandableText::expandedChanged, this, &ActivityCard::showNotesIfAny);
    }
    if (m_notes)
        m_notes->setVisible(hasNotes || m_notes->isExpanded());
}

void ActivityCard::showType(const QString &type)
{
    // Stopped first, so that a running change cannot overwrite the tint set below. A hidden card
    // takes the new colour at once.
    m_tintChange.stop();
    if (!isVisible()) {
        m_tint = color(type);
        return;
    }
    // m_tint holds the colour last painted, even halfway through a change, so a second change of
    // type continues from there without a jump.
    m_tintChange.setKeyValues({{0, m_tint}, {1, color(type)}});
    m_tintChange.start();
}
