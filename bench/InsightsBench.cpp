#include "Measure.h"
#include "insights/ChronologyView.h"
#include "insights/LearningAnalysis.h"
#include "model/ScenarioBindings.h"
#include "support/SampleScenarios.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QTest>

namespace {

struct Times
{
    double opening;
    double following;
};

/// A layout asks for a painting, which comes one turn of the event loop later.
void paintFrame()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

template <typename Pane>
Times measure(const QString &name, int activityCount)
{
    const auto scenario = Binding<Scenario>::holding(SampleScenarios::generated(activityCount));
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    window.resize(1070, 760);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("The window never came");

    std::unique_ptr<Pane> pane;
    const QString subject = QString("%1, %2 activities: ").arg(name, QString::number(activityCount));
    const double opening = Measure::milliseconds(subject + "opening", [&] {
        pane = std::make_unique<Pane>(scenario);
        layout->addWidget(pane.get());
        paintFrame();
    });
    const Binding<Activity> first = ScenarioBindings::activity(scenario, "a0");
    const double following = Measure::milliseconds(subject + "edit to frame", [&] {
        first.update([](Activity &activity) { activity.setDuration(activity.duration() == 5 ? 10 : 5); });
        paintFrame();
    });
    return {opening, following};
}

template <typename Pane>
void compare(const QString &name)
{
    const Times small = measure<Pane>(name, 20);
    const Times large = measure<Pane>(name, 1000);
    Measure::report(name + ", opening 1,000 activities / 20", large.opening / small.opening, 4);
    Measure::report(name + ", edit with 1,000 activities / 20", large.following / small.following, 2);
}

}

int main(int argc, char **argv)
{
    const QApplication application(argc, argv);
    Theme::install();
    compare<LearningAnalysis>("analysis");
    compare<ChronologyView>("timeline");
}
