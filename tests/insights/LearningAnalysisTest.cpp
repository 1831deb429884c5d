/*
 * Tests the charts that share out a scenario's time by type, place, teaching mode and the like.
 * Each test stores activities with chosen durations, then reads the charts through their
 * accessible names, painted pixels and tooltips. Shares are weighted by duration, not by the
 * number of activities. The analysis only reads the scenario and must follow each change to it.
 */
#include "insights/LearningAnalysis.h"

#include "insights/DistributionBar.h"
#include "insights/DistributionDonut.h"
#include "insights/PaneTest.h"
#include "ui/StudioStyle.h"

namespace {

constexpr auto warning = "Certaines activités n’ont pas encore de mode d’enseignement défini.";

class Analysis : public PaneTest
{
protected:
    /// One moment that holds these activities.
    void open(const char *activities)
    {
        document.update([&](Scenario &whole) {
            whole.setMoments({{{{{"id", "m"}, {"activities", json(activities)}}}}});
        });
        show(new LearningAnalysis(scenario));
    }
};

}

TEST_F(Analysis, EveryChartIsReachedByTabAndReadsItselfOut)
{
    // Of 40 minutes, 35 make 87.5 % and 5 make 12.5 %, read out as 88 % and 12 % so that they add
    // up to 100. An activity without a value is left out of that chart, hence "En ligne, 100 %",
    // and the unknown "lune" leaves its chart with nothing to name.
    open(R"([{"type": "practice", "duration": 35, "locationMode": "online", "teachingMode": "guided",
              "syncMode": "sync", "evaluationMode": "lune", "groupMode": "whole"},
             {"type": "produce", "duration": 5, "syncMode": "sync", "groupMode": "individual"}])");
    pane->setFocus();
    EXPECT_EQ(tabStops(7), QStringList({
                               "Type d’apprentissage : Pratiquer, 88 %, Produire, 12 %",
                               "Modalité : En ligne, 100 %",
                               "Enseignement : Guidé, 100 %",
                               "Rythme : Synchrone, 100 %",
                               "Évaluation : ",
                               "Groupe : Groupe entier, 88 %, Individuel, 12 %",
                               "AIAS · Répartition pondérée par la durée : À définir, 100 %",
                           }));
    // The last chart reached must have been scrolled into view, not merely focused.
    EXPECT_FALSE(QApplication::focusWidget()->visibleRegion().isEmpty());
    EXPECT_EQ(writes, 0);
}

TEST_F(Analysis, SlicesArePaintedInProportionAndNamedUnderThePointer)
{
    open(R"([{"type": "read", "duration": 22.5, "groupMode": "whole"},
             {"type": "discuss", "duration": 7.5, "groupMode": "subgroups"}])");
    auto *donut = Drive::find<DistributionDonut>(pane.get());
    // The ring's centre, 128 pixels down. A step of 46 pixels along both axes lands on the ring,
    // while the centre itself is empty and has no tooltip.
    const QPoint centre(donut->width() / 2, 128);
    const QImage picture = donut->grab().toImage();
    // Slices run clockwise from the top. 22.5 of 30 minutes is three quarters, so the first slice
    // covers all but the upper left, where the second one lies.
    for (const QPoint towards : {QPoint(1, -1), QPoint(1, 1), QPoint(-1, 1)})
        EXPECT_EQ(picture.pixelColor(centre + 46 * towards), StudioStyle::color("read"));
    EXPECT_EQ(picture.pixelColor(centre - QPoint(46, 46)), StudioStyle::color("discuss"));
    EXPECT_EQ(Drive::toolTip(donut, centre - QPoint(46, 46)), "Discuter : 7,5 min");
    EXPECT_EQ(Drive::toolTip(donut, centre), "");

    auto *bar = Drive::find<DistributionBar>(pane.get());
    // The two parts meet at 75 % of the width, so 72 % and 76 % fall on either side.
    EXPECT_EQ(Drive::toolTip(bar, {bar->width() * 72 / 100, 58}), "Groupe entier : 22,5 min");
    EXPECT_EQ(Drive::toolTip(bar, {bar->width() * 76 / 100, 58}), "Sous-groupes : 7,5 min");
}

TEST_F(Analysis, FollowsTheScenario)
{
    open("[]");
    EXPECT_TRUE(shows("Rien à analyser") && shows("0 min"));
    EXPECT_TRUE(std::ranges::none_of(pane->findChildren<DistributionCard *>(), &QWidget::isVisible));

    document.set(SampleScenarios::lesson());
    EXPECT_TRUE(shows("230 min"));
    EXPECT_FALSE(shows("Rien à analyser") || shows(warning));
    // A single activity without a defined teaching mode is enough to bring up the warning.
    setActivity("a0", "teachingMode", "undefined");
    EXPECT_TRUE(shows(warning));

    // Half a minute in all reads as 50 %, not 100 %: the shares are taken of at least one whole
    // minute.
    document.set(SampleScenarios::withActivityValue(SampleScenarios::generated(1), "a0", "duration", 0.5));
    EXPECT_TRUE(Drive::find(pane.get(), "Rythme : Asynchrone, 50 %"));
}
