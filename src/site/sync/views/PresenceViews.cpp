/*
 * Shows co-editors in three places: a line of text for a field, a banner above its editor and an
 * outline over a card. Each widget asks the session for its people when the participants change,
 * keeps the list and paints from it, in the colour of the first person. The two field widgets hide
 * when the list is empty, while the outline keeps its last people so that it can fade out. The
 * outline also watches its card and the scroll area around it, because its names are placed by the
 * part of the card in view.
 */
#include "site/sync/views/PresenceViews.h"

#include "site/sync/CollaborationSession.h"
#include "site/sync/views/CoEditors.h"
#include "ui/Label.h"
#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QScrollBar>

namespace {

constexpr double dotSide = 7;
constexpr int dotSpacing = 4;
constexpr double bannerAvatarSide = 22;

/// The avatars of a banner, side by side.
class AvatarRow : public QWidget
{
public:
    // The row reads its owner's list through a pointer and asks for the ground at each painting,
    // so it holds no copy that could go stale. In return the list must live as long as the row is
    // used, and the owner must ask for a new layout and a repaint after changing it.
    AvatarRow(const QList<SiteParticipant> *people, const std::function<QColor()> &ground)
        : m_people(people)
        , m_ground(ground)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        // One pixel is added on each side, matching the origin (1, 1) used in painting. Two people
        // take 22 + 17.6 = 39.6, rounded up to 40, so the row is 42 wide and 24 high.
        return {int(std::ceil(CoEditors::avatarsWidth(bannerAvatarSide, m_people->size()))) + 2,
                int(bannerAvatarSide) + 2};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        CoEditors::paintAvatars(painter, {1, 1}, bannerAvatarSide, *m_people, m_ground());
    }

private:
    const QList<SiteParticipant> *m_people;
    std::function<QColor()> m_ground;
};

double tintOpacity(const QPalette &palette)
{
    return StudioStyle::isDark(palette) ? 0.22 : 0.12;
}

}

FieldPresence::FieldPresence(CollaborationSession *session, QString field, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_field(std::move(field))
{
    setFont(StudioStyle::font(TextStyle::Caption));
    // The mark only informs, so clicks go through to what lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(session, &CollaborationSession::participantsChanged, this, &FieldPresence::refresh);
    refresh();
}

QString FieldPresence::text() const
{
    return m_people.isEmpty() ? QString() : CollaborationSession::names(m_people) + " écrit…";
}

QSize FieldPresence::sizeHint() const
{
    const QFontMetrics metrics(font());
    // At least 9 high, so that the dot of 7 fits whatever the font.
    return {int(dotSide) + dotSpacing + metrics.horizontalAdvance(text()) + 1, std::max(metrics.height(), 9)};
}

void FieldPresence::refresh()
{
    m_people = m_session ? CoEditors::inField(*m_session, m_field) : QList<SiteParticipant>();
    setAccessibleName(text());
    setHidden(m_people.isEmpty());
    updateGeometry();
    update();
}

void FieldPresence::paintEvent(QPaintEvent *)
{
    if (m_people.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = CoEditors::color(m_people.first().userID);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(0, (height() - dotSide) / 2, dotSide, dotSide));
    // The text starts 7 + 4 = 11 from the left, the same offset that the size hint counts.
    const QRect textArea = rect().adjusted(int(dotSide) + dotSpacing, 0, 0, 0);
    painter.setPen(color);
    // The minimum width is 0, so a layout may give less than the hint; the text then ends in an
    // ellipsis.
    painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(text(), Qt::ElideRight, textArea.width()));
}

// The avatar row gets the address of `m_people` and a call to `ground`, so it follows both without
// being told their values. The row and the label are created without a parent and become children
// of the banner when they are added to its layout.
CollaborationFieldBanner::CollaborationFieldBanner(CollaborationSession *session, QString field, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_field(std::move(field))
    , m_avatars(new AvatarRow(&m_people, [this] { return ground(); }))
    , m_text(new Label({}, TextStyle::Callout))
{
    m_text->setWordWrap(true);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(10);
    row->addWidget(m_avatars, 0, Qt::AlignTop);
    row->addWidget(m_text, 1, Qt::AlignTop);
    connect(session, &CollaborationSession::participantsChanged, this, &CollaborationFieldBanner::refresh);
    refresh();
}

QString CollaborationFieldBanner::sentence(const QList<SiteParticipant> &people)
{
    if (people.isEmpty())
        return {};
    return CollaborationSession::names(people) + (people.size() == 1 ? " modifie" : " modifient")
           + " aussi ce texte. Les modifications de chacun sont fusionnées\u00a0; sur une même phrase, la dernière "
             "enregistrée l’emporte.";
}

void CollaborationFieldBanner::refresh()
{
    // The list is replaced first, since the sentence, the avatar row and the ground are all worked
    // out from it.
    m_people = m_session ? CoEditors::inField(*m_session, m_field) : QList<SiteParticipant>();
    m_text->setText(text());
    // The row cannot notice that the list behind its pointer has changed, so its size and its
    // painting are both renewed from here.
    m_avatars->updateGeometry();
    m_avatars->update();
    setHidden(m_people.isEmpty());
    update();
}

// Used for the banner's fill and for the rings around its avatars, so the rings look like gaps
// between the faces. The first person's colour is mixed in at 0.12, or 0.22 on a dark palette.
QColor CollaborationFieldBanner::ground() const
{
    const QColor color = m_people.isEmpty() ? QColor() : CoEditors::color(m_people.first().userID);
    return StudioStyle::mixed(StudioStyle::surface(palette()), color, tintOpacity(palette()));
}

void CollaborationFieldBanner::paintEvent(QPaintEvent *)
{
    if (m_people.isEmpty())
        return;
    QPainter painter(this);
    Surfaces::fill(painter, rect(), 10, ground());
}

PresenceOutline::PresenceOutline(CollaborationSession *session, QString itemID, int cornerRadius, QWidget *card)
    : QWidget(card)
    , m_session(session)
    , m_itemID(std::move(itemID))
    , m_cornerRadius(cornerRadius)
    , m_fade(this, 250)
{
    // The overlay covers the whole card: without this it would take the clicks meant for the
    // controls below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFont(StudioStyle::font(TextStyle::Caption2, QFont::DemiBold));
    setGeometry(card->rect());
    // The card's own events tell the overlay when to follow it, so the card needs no code for
    // this.
    card->installEventFilter(this);
    connect(session, &CollaborationSession::participantsChanged, this, &PresenceOutline::refresh);
    refresh();
}

QString PresenceOutline::names() const
{
    // Tests `m_present` and not the list, which still holds the people who have just left while
    // the outline fades.
    return m_present ? CollaborationSession::names(m_people) : QString();
}

bool PresenceOutline::eventFilter(QObject *watched, QEvent *event)
{
    // The card already has its new size when this event arrives, so its rectangle can be copied as
    // it is.
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        raise();
    } else if (watched == parent() && event->type() == QEvent::ChildAdded) {
        // A new child is stacked above its siblings and would cover the outline.
        raise();
    }
    // The part of the card in view changes as the card moves in its view, or as the view changes size.
    const bool cardMoved = watched == parent() && event->type() == QEvent::Move;
    const bool viewResized = watched == m_viewport && event->type() == QEvent::Resize;
    if (cardMoved || viewResized)
        update();
    // The events are only observed: the base class returns false, so they still reach the card and
    // the viewport.
    return QWidget::eventFilter(watched, event);
}

void PresenceOutline::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The card may be placed in a scroll area after the constructor has run, so the ancestors are
    // searched at each showing.
    followView();
}

void PresenceOutline::followView()
{
    QAbstractScrollArea *view = nullptr;
    // The search stops at the nearest scroll area, so with nested ones the innermost is followed.
    for (QWidget *ancestor = parentWidget(); ancestor && !view; ancestor = ancestor->parentWidget())
        view = qobject_cast<QAbstractScrollArea *>(ancestor);
    // Being shown again in the same view must not connect the scroll bars a second time.
    if (view == m_view)
        return;
    if (m_view) {
        // Only the links from the old view to this outline are cut; others listening to the same
        // bars keep theirs.
        m_view->horizontalScrollBar()->disconnect(this);
        m_view->verticalScrollBar()->disconnect(this);
        m_view->viewport()->removeEventFilter(this);
    }
    m_view = view;
    m_viewport = view ? view->viewport() : nullptr;
    if (!view)
        return;
    // Scrolling moves what was painted along with the card, the names too: they are painted again where the view
    // now ends.
    for (const QScrollBar *bar : {view->horizontalScrollBar(), view->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    view->viewport()->installEventFilter(this);
}

void PresenceOutline::refresh()
{
    QList<SiteParticipant> people = m_session ? CoEditors::onItem(*m_session, m_itemID) : QList<SiteParticipant>();
    m_present = !people.isEmpty();
    // An empty list does not overwrite `m_people`: when the last person leaves, `m_present` turns
    // false at once but the name and colour stay for the fade.
    if (m_present)
        m_people = std::move(people);
    raise();
    m_fade.setOn(m_present);
    update();
}

void PresenceOutline::paintEvent(QPaintEvent *)
{
    const double shown = m_fade.value();
    // The list can still hold people here after the fade has ended, so the fade's value is what
    // stops the painting.
    if (shown <= 0 || m_people.isEmpty())
        return;
    QPainter painter(this);
    painter.setOpacity(shown);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = CoEditors::color(m_people.first().userID);
    // The radius shrinks by the same 1 as the rectangle, which keeps the curve concentric with the
    // card's corner.
    Surfaces::stroke(painter, QRectF(rect()).adjusted(1, 1, -1, -1), m_cornerRadius - 1, color, 2);

    // The names on a tab along the bottom edge, left of the corner, where they hide no control. Of a card that the
    // view cuts, along the edge of the part in view.
    const QFontMetrics metrics(font());
    // The tab keeps clear of both corners: a card 300 wide with a radius of 12 leaves 276. Under
    // 40 only the outline is drawn. The names get 14 less than the room, the amount added back as
    // the tab's side padding, so the tab never exceeds it.
    const int room = width() - 2 * m_cornerRadius;
    if (room < 40)
        return;
    const QString names = metrics.elidedText(CollaborationSession::names(m_people), Qt::ElideRight, room - 14);
    const QSizeF tabSize(metrics.horizontalAdvance(names) + 14, metrics.height() + 4);
    // The region is clipped by the widget's ancestors, so its bounds give the part of the card in
    // view. `QRect::right` and `bottom` are the last pixel inside, hence the + 1 below.
    const QRect seen = visibleRegion().boundingRect();
    // The right edge follows the view but stays between the corners. With a width of 300, a radius
    // of 12 and a tab of 80, a view ending at 200 puts the tab from 108 to 188; one ending at 60
    // would give 48, which is raised to 92, so the tab starts at 12.
    const double right = std::min(std::max(double(seen.right() + 1 - m_cornerRadius), m_cornerRadius + tabSize.width()),
                                  double(width() - m_cornerRadius));
    // The same limits in height: on a card 400 high seen down to 250, a tab of 20 lies from 230 to
    // 250; seen whole, it lies from 380 to 400.
    const double bottom = std::min(std::max(double(seen.bottom() + 1), tabSize.height()), double(height()));
    const QRectF tab(QPointF(right, bottom) - QPointF(tabSize.width(), tabSize.height()), tabSize);
    Surfaces::fill(painter, tab, tab.height() / 2, color);
    painter.setPen(Qt::white);
    painter.drawText(tab, Qt::AlignCenter, names);
}
