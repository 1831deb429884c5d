/*
 * Checks the widgets that show who else is in a scenario: marks and banners at fields, outlines
 * around cards, the share button and the read-only notice. The fixture has a session with two
 * co-editors and an empty one, which a test fills later to see whether existing widgets follow.
 * show() puts a widget into the common window and activates it, which has to come before
 * visibility, clicks or keys are tested. One test looks for a colour in a grab of the screen, so
 * it depends on what is really painted.
 */
#include "site/sync/views/PresenceViews.h"

#include "site/sync/CollaborationSession.h"
#include "site/sync/views/CoEditors.h"
#include "site/sync/views/CollaborationPresence.h"
#include "site/sync/views/CollaborationToolbarButton.h"
#include "site/sync/views/ReadOnlyBanner.h"
#include "support/Drive.h"
#include "support/SampleScenarios.h"
#include "support/Testing.h"

#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Numbers the people from 1 in the order of the names and puts them all in the same field. Tests
// rely on these numbers to add a second window for the same person.
QList<SiteParticipant> people(const QStringList &names)
{
    QList<SiteParticipant> people;
    for (const QString &name : names)
        people.append({people.size() + 1, name, "client-" + name, "activity:a0:description"});
    return people;
}

/// Where the screen shows, inside a widget, a block of this colour wider and taller than an outline's stroke: the
/// tab that carries the names. Nothing when it shows none.
std::optional<QPoint> tabIn(QWidget *widget, const QColor &color)
{
    constexpr QSize block(4, 6);
    // Grabs the whole window, so positions inside the widget have to be shifted by its origin.
    // Pixels of the image are taken as widget coordinates, which presumes a device pixel ratio of
    // 1.
    const QImage screen = widget->screen()->grabWindow(widget->window()->winId()).toImage();
    const QPoint origin = widget->mapTo(widget->window(), QPoint());
    const auto solid = [&](QPoint corner) {
        for (int dy = 0; dy < block.height(); ++dy)
            for (int dx = 0; dx < block.width(); ++dx)
                if (screen.pixelColor(origin + corner + QPoint(dx, dy)).rgb() != color.rgb())
                    return false;
        return true;
    };
    // The bounds keep the block inside the widget. Going row by row returns the topmost match, and
    // the leftmost one in that row.
    for (int y = 0; y + block.height() <= widget->height(); ++y)
        for (int x = 0; x + block.width() <= widget->width(); ++x)
            if (solid({x, y}))
                return QPoint(x, y);
    return std::nullopt;
}

/// A window of the sample lesson in which the two made-up co-editors are present.
struct PresenceViewsTest : testing::Test
{
    PresenceViewsTest()
    {
        demo.showDemo(SampleScenarios::lesson());
        window.resize(600, 400);
    }

    // The layout makes the window the widget's parent, so widgets that tests create with new are
    // deleted with the window.
    void show(QWidget *widget)
    {
        column->addWidget(widget);
        window.show();
        Drive::activate(&window);
    }

    // The sessions and the presence come before the window, so on destruction the window and its
    // widgets go first, while what they refer to still exists.
    CollaborationSession demo{[] { return false; }};
    CollaborationSession alone{[] { return false; }};
    CollaborationPresence presence{&demo};
    QWidget window;
    QVBoxLayout *column = new QVBoxLayout(&window);
};

}

TEST(CoEditors, NamesAreJoinedWithCommasAndEtBeforeTheLast)
{
    const QList<std::pair<QStringList, QString>> cases{
        {{}, ""},
        {{"Camille"}, "Camille"},
        {{"Camille", "Yanis"}, "Camille et Yanis"},
        {{"Camille", "Yanis", "Léa", "<b>Noé</b>"}, "Camille, Yanis, Léa et <b>Noé</b>"},
    };
    for (const auto &[names, joined] : cases)
        EXPECT_EQ(CollaborationSession::names(people(names)), joined) << names.join('/').toStdString();

    // Two windows of one person give one name.
    QList<SiteParticipant> windows = people({"Camille", "Yanis"});
    // The list is now Camille, Yanis, Yanis, Camille, with IDs 1, 2, 2, 1. One entry per ID, in
    // order of first appearance, leaves Camille and Yanis.
    windows.insert(1, {2, "Yanis", "second-window", "activity:a0:description"});
    windows.append({1, "Camille", "third-window", std::nullopt});
    EXPECT_EQ(CollaborationSession::names(CoEditors::oncePerPerson(windows)), "Camille et Yanis");
    EXPECT_EQ(CoEditors::color(3), CoEditors::color(-3));
    // Colours repeat after eight IDs, so 1 and 9 share one.
    EXPECT_EQ(CoEditors::color(1), CoEditors::color(9));
    EXPECT_NE(CoEditors::color(1), CoEditors::color(2));
}

TEST_F(PresenceViewsTest, AFieldShowsOnlyTheOthersWhoAreInIt)
{
    QWidget *camille = presence.makeFieldMark("activity:a0:description");
    QWidget *nobody = presence.makeFieldMark("activity:a0:instructions");
    // Bound to the empty session, so it starts hidden although its field is the one Camille is in.
    auto *later = new FieldPresence(&alone, "activity:a0:description");
    show(camille);
    show(nobody);
    show(later);

    EXPECT_TRUE(camille->isVisible());
    EXPECT_EQ(static_cast<FieldPresence *>(camille)->text(), "Camille Martin écrit…");
    EXPECT_EQ(camille->accessibleName(), "Camille Martin écrit…");
    EXPECT_GT(camille->sizeHint().width(), QFontMetrics(camille->font()).horizontalAdvance("Camille Martin écrit…"));
    EXPECT_FALSE(nobody->isVisible());
    EXPECT_FALSE(later->isVisible());

    // Names come and go with the session.
    alone.showDemo(SampleScenarios::lesson());
    // No second call to show(): the mark appears by itself when its session gains a participant.
    EXPECT_TRUE(later->isVisible());
    EXPECT_EQ(later->accessibleName(), "Camille Martin écrit…");

    // The field's editor in this window is told to the session, and taken back.
    presence.setEditingField("activity:a0:instructions");
    EXPECT_EQ(demo.editingField(), "activity:a0:instructions");
    EXPECT_EQ(presence.editingField(), "activity:a0:instructions");
    // An empty value takes the field back, and the session then has none rather than an empty one.
    presence.setEditingField({});
    EXPECT_EQ(demo.editingField(), std::nullopt);
}

TEST_F(PresenceViewsTest, TheBannerOfAFieldSaysWhoElseWritesAndHowChangesAreMerged)
{
    QWidget *banner = presence.makeFieldBanner("activity:a1:instructions");
    QWidget *none = presence.makeFieldBanner("scenario::name");
    show(banner);
    show(none);

    const QString rule = " aussi ce texte. Les modifications de chacun sont fusionnées\u00a0; sur une même phrase, la "
                         "dernière enregistrée l’emporte.";
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(static_cast<CollaborationFieldBanner *>(banner)->text(), "Yanis Moreau modifie" + rule);
    EXPECT_TRUE(Drive::labels(&window).contains("Yanis Moreau modifie" + rule));
    EXPECT_FALSE(none->isVisible());
    // With two people the verb changes from "modifie" to "modifient", while the rest of the
    // sentence stays the same.
    EXPECT_EQ(CollaborationFieldBanner::sentence(people({"Camille", "Yanis"})), "Camille et Yanis modifient" + rule);
    EXPECT_EQ(CollaborationFieldBanner::sentence({}), "");
}

TEST_F(PresenceViewsTest, ACardIsOutlinedWhileSomeoneIsInOneOfItsFields)
{
    auto *activity = new QWidget;
    auto *moment = new QWidget;
    show(activity);
    show(moment);
    presence.outline(activity, "a1", 14);
    presence.outline(moment, "m0", 20);

    auto *outline = activity->findChild<PresenceOutline *>();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->names(), "Yanis Moreau");
    // The outline covers the whole card, so it has to let clicks through to what lies beneath.
    EXPECT_TRUE(outline->testAttribute(Qt::WA_TransparentForMouseEvents));
    // A card without anyone still gets its outline, which then carries no names.
    EXPECT_EQ(moment->findChild<PresenceOutline *>()->names(), "");

    window.resize(700, 500);
    // The card gets its new size only when the layout has run, and the outline follows after that,
    // hence the wait.
    EXPECT_TRUE(Drive::waitUntil([&] { return outline->geometry() == activity->rect(); }));
}

TEST_F(PresenceViewsTest, TheNamesOnACardLargerThanTheViewStayInItsCorner)
{
    auto *area = new QScrollArea;
    auto *card = new QWidget;
    // Far larger than the 600 by 400 window, so the card's own corner lies outside the view.
    card->setMinimumSize(1500, 1500);
    area->setWidgetResizable(true);
    area->setWidget(card);
    presence.outline(card, "a1", 20);
    show(area);

    const QWidget *view = area->viewport();
    // The tab must begin within 30 pixels of the bottom of the view and 150 of its right edge,
    // wherever the card has been scrolled to.
    const auto inTheCorner = [&] {
        const std::optional<QPoint> tab = tabIn(area->viewport(), CoEditors::color(6));
        return tab && tab->y() > view->height() - 30 && tab->x() > view->width() - 150;
    };
    Drive::await("the names in the corner of the view", inTheCorner);
    area->setFocus();
    for (int page = 0; page < 2; ++page) {
        Drive::press(Qt::Key_PageDown);
        Drive::await("the names in the corner of the view, scrolled", inTheCorner);
    }
    // The view is still short of the end, so the names were in its corner because they follow it
    // and not because the card's bottom had come into view.
    ASSERT_LT(area->verticalScrollBar()->value(), area->verticalScrollBar()->maximum());
}

TEST_F(PresenceViewsTest, AViewIsTakenDownWithAnOutlinedCardInIt)
{
    // A card with children of its own, as on the board: each that goes tells the card while the view is being
    // taken down, and the outline watches the card.
    auto *area = new QScrollArea;
    auto *card = new QWidget;
    auto *rows = new QVBoxLayout(card);
    presence.outline(card, "a1", 20);
    rows->addWidget(new QLabel("Lecture à voix haute"));
    area->setWidgetResizable(true);
    area->setWidget(card);
    show(area);
    // A QPointer becomes null when its object is destroyed, so the last check can tell that the
    // outline went with the card.
    const QPointer<QWidget> outline = card->findChild<PresenceOutline *>();
    ASSERT_TRUE(outline);
    Drive::await("the outline shown", [&] { return outline->isVisible(); });

    // Deletes the card and its children along with the area, while the outline is visible and
    // watching the card.
    delete area;
    EXPECT_FALSE(outline);
}

TEST_F(PresenceViewsTest, TheShareButtonNamesThoseWhoArePresent)
{
    int pressed = 0;
    auto *present = new CollaborationToolbarButton(&demo, [&] { ++pressed; });
    auto *empty = new CollaborationToolbarButton(&alone, [] {});
    show(present);
    show(empty);

    EXPECT_EQ(present->accessibleName(), "Partager. Présents : Camille Martin et Yanis Moreau");
    EXPECT_EQ(empty->accessibleName(), "Partager");
    EXPECT_FALSE(empty->toolTip().isEmpty());
    EXPECT_GT(empty->sizeHint().width(), QFontMetrics(empty->font()).horizontalAdvance("Partager"));
    Drive::click(present);
    EXPECT_EQ(pressed, 1);

    // The same button takes on the names when its session gains participants, without being
    // created again.
    alone.showDemo(SampleScenarios::lesson());
    EXPECT_EQ(empty->accessibleName(), "Partager. Présents : Camille Martin et Yanis Moreau");
}

TEST(ReadOnlyBanner, SaysThatTheScenarioCanBeReadAndExportedButNotChanged)
{
    const ReadOnlyBanner banner;
    // The whole notice is checked through the accessible name, so the banner does not have to be
    // shown in a window.
    EXPECT_EQ(banner.accessibleName(), "Consultation seule. Ce scénario vous est partagé en lecture : vous pouvez le "
                                       "parcourir et l’exporter, mais pas le modifier.");
}
