/*
 * Passes a scenario on to a callback only when its moments differ in number, or in the types and
 * durations of their activities taken in order. The first scenario received is passed on, as there
 * is nothing to compare it with.
 */
#include "app/editor/ScenarioFigures.h"

namespace {

bool weighTheSame(const Activity &left, const Activity &right)
{
    return left.duration() == right.duration() && left["type"] == right["type"];
}

bool haveSameFigures(const Moment &left, const Moment &right)
{
    // Equal moments skip the walk through their activities.
    return left == right || std::ranges::equal(left.activities(), right.activities(), weighTheSame);
}

}

void ScenarioFigures::observe(const Binding<Scenario> &scenario, const QObject *context,
                              std::function<void(const Scenario &)> show)
{
    // The memory is shared because a std::function may be copied, and its copies must compare
    // against the same last scenario.
    scenario.observe(context, [show = std::move(show),
                               seen = std::make_shared<std::optional<QList<Moment>>>()](const Scenario &current) {
        const auto previous = std::exchange(*seen, current.moments());
        if (!previous || !std::ranges::equal(*previous, **seen, haveSameFigures))
            show(current);
    });
}
