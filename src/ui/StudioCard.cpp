/*
 * Paints a rounded panel and, when it is elevated, keeps a shadow widget behind it. As the shadow
 * is a sibling and not a child, Qt does not move it along: the card places it again on each event
 * that changes its position, size, visibility or stacking.
 */
#include "ui/StudioCard.h"

#include "ui/Surfaces.h"

#include <QEvent>

namespace {

constexpr Surfaces::Shadow shadow;

/// A widget cannot paint outside itself, so a sibling lying under the card paints its shadow.
class CardShadow : public QWidget
{
public:
    CardShadow(const QWidget *card, int radius)
        : m_card(card)
        , m_radius(radius)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoChildEventsForParent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Both widgets share a parent, so taking off the shadow's position turns the card's
        // geometry into the shadow's own coordinates.
        Surfaces::paintShadow(painter, m_card->geometry().translated(-pos()), m_radius, shadow);
    }

private:
    const QWidget *m_card;
    int m_radius;
};

}

StudioCard::StudioCard(int radius, Elevation elevation, QWidget *parent)
    : QWidget(parent)
    , m_radius(radius)
    , m_shadow(elevation == Elevation::Shadowed ? new CardShadow(this, radius) : nullptr)
{
}

StudioCard::~StudioCard()
{
    // The parent may have deleted the shadow already; the QPointer is then null, and deleting null
    // does nothing.
    delete m_shadow;
}

bool StudioCard::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::HideToParent:
    case QEvent::ZOrderChange:
        placeShadow();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void StudioCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Surfaces::paintCard(painter, rect(), m_radius, palette());
}

void StudioCard::placeShadow()
{
    if (!m_shadow || isWindow())
        return;
    if (m_shadow->parentWidget() != parentWidget())
        m_shadow->setParent(parentWidget());
    m_shadow->setGeometry(shadow.bounds(geometry()));
    m_shadow->stackUnder(this);
    // A card whose parent is not shown yet is not hidden, so its shadow will appear together with
    // it; isVisible() would say no.
    m_shadow->setVisible(!isHidden());
}
