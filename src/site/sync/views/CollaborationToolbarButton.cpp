/*
 * A toolbar button that shows who else is in the scenario. A change of participants or of sharing
 * runs `refresh`, which stores the people in `m_people`; the size hint and the painting both work
 * from that list, so they agree on the faces to fit. An empty list gives an icon and a label
 * instead of faces.
 */
#include "site/sync/views/CollaborationToolbarButton.h"

#include "site/sync/CollaborationSession.h"
#include "site/sync/views/CoEditors.h"
#include "ui/Icons.h"
#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"

using namespace StudioStyle;

namespace {

constexpr int buttonHeight = 32;
constexpr double faceSide = 22;
constexpr int padding = 7;
constexpr int spacing = 5;
constexpr double symbolSize = 14;

QString helpText(const CollaborationSession &session, const QList<SiteParticipant> &people)
{
    // People present decide the text first; whether the scenario is shared matters only when there
    // are none.
    if (!people.isEmpty())
        return "Partager le scénario. " + CollaborationSession::names(people)
               + (people.size() == 1 ? " y travaille aussi." : " y travaillent aussi.");
    return session.shared() ? "Partager le scénario : il est partagé, personne d’autre ne l’ouvre en ce moment."
                            : "Partager le scénario";
}

}

CollaborationToolbarButton::CollaborationToolbarButton(CollaborationSession *session,
                                                       const std::function<void()> &action, QWidget *parent)
    : HoverButton(parent)
    , m_session(session)
{
    setFont(StudioStyle::font(TextStyle::Callout, QFont::Medium));
    connect(this, &QPushButton::clicked, this, action);
    connect(session, &CollaborationSession::participantsChanged, this, &CollaborationToolbarButton::refresh);
    // The icon and the tooltip depend on sharing even while the list of people stays empty, so
    // this signal is needed beside the other.
    connect(session, &CollaborationSession::sharedChanged, this, &CollaborationToolbarButton::refresh);
    // The signals only report later changes, so the present state is read once here.
    refresh();
}

QString CollaborationToolbarButton::others() const
{
    // Five people with three faces shown give "+2". Up to three give an empty string, which the
    // size hint and the painting take to mean that no count is needed.
    return m_people.size() > shownFaces ? "+" + QString::number(m_people.size() - shownFaces) : QString();
}

void CollaborationToolbarButton::refresh()
{
    m_people = m_session ? CoEditors::present(*m_session) : QList<SiteParticipant>();
    setAccessibleName(m_people.isEmpty() ? "Partager"
                                         : "Partager. Présents : " + CollaborationSession::names(m_people));
    setToolTip(m_session ? helpText(*m_session, m_people) : QString());
    // The width depends on the people, so the layout has to ask for the hint again. The repaint is
    // requested apart, since one person may replace another without any change of size.
    updateGeometry();
    update();
}

QSize CollaborationToolbarButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    if (m_people.isEmpty())
        return {2 * padding + Icons::extent(symbolSize) + spacing + metrics.horizontalAdvance("Partager"),
                buttonHeight};
    // Only the faces drawn are counted. Five people give three faces, 57.2 wide, rounded up to 58
    // below so that the last is not cut; the gap and "+2" are added to that.
    const double faces = CoEditors::avatarsWidth(faceSide, std::min<qsizetype>(m_people.size(), shownFaces));
    const int rest = others().isEmpty() ? 0 : spacing + metrics.horizontalAdvance(others());
    return {2 * padding + int(std::ceil(faces)) + rest, buttonHeight};
}

void CollaborationToolbarButton::paintFace(QPainter &painter)
{
    // A press replaces the hover value rather than adding to it: the fill then has an opacity of
    // 0.09 × 1.6 = 0.144.
    const double pressure = isDown() ? 1.6 : hover();
    Surfaces::fill(painter, rect(), cornerRadius(), primary(palette(), 0.09 * pressure));
    const QColor color = ink(palette(), Ink::Secondary);
    painter.setPen(color);
    if (m_people.isEmpty()) {
        const bool shared = m_session && m_session->shared();
        const QRectF icon(padding, 0, Icons::extent(symbolSize), buttonHeight);
        Icons::paint(painter, icon, shared ? "subgroups" : "account", symbolSize, color);
        painter.drawText(QRectF(icon.right() + spacing, 0, width(), buttonHeight), Qt::AlignVCenter | Qt::AlignLeft,
                         "Partager");
        return;
    }
    const QList<SiteParticipant> faces = m_people.mid(0, shownFaces);
    // The faces are centred in height, (32 − 22) / 2 = 5 from the top, and their rings take the
    // window's colour.
    CoEditors::paintAvatars(painter, {double(padding), (buttonHeight - faceSide) / 2}, faceSide, faces,
                            palette().color(QPalette::Window));
    if (!others().isEmpty()) {
        // The same sum as in `sizeHint`, so the count falls in the room reserved for it.
        const double left = padding + CoEditors::avatarsWidth(faceSide, faces.size()) + spacing;
        painter.drawText(QRectF(left, 0, width() - left, buttonHeight), Qt::AlignVCenter | Qt::AlignLeft, others());
    }
}
