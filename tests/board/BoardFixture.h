#pragma once

#include "BoardDriver.h"
#include "BoardSketch.h"
#include "core/Preferences.h"
#include "model/ScenarioBindings.h"
#include "support/Testing.h"

/// A board on its own in a window, in the layout that is the test's parameter.
class BoardFixture : public testing::TestWithParam<const char *>
{
protected:
    void open(const Scenario &content, QSize size = {1560, 1100})
    {
        outside.set(content);
        window.resize(size);
        Drive::activate(&window);
    }

    [[nodiscard]] QString sketch() const { return BoardSketch::of(outside.get()); }
    [[nodiscard]] Binding<Activity> activity(const QString &id) const
    {
        return ScenarioBindings::activity(outside, id);
    }

    /// The scenario as a merge or an undo changes it.
    Binding<Scenario> outside = Binding<Scenario>::holding(Scenario::blank());

    /// Every value that the board has written.
    QList<Scenario> writes;

    Binding<std::optional<QString>> focusMoment = Binding<std::optional<QString>>::holding({});
    Binding<QString> layout = Binding<QString>::holding(GetParam());
    Preferences preferences;
    EditorContext context{.preferences = &preferences};
    ScenarioBoard window{
        outside.part(std::identity(),
                     [this](Scenario &stored, const Scenario &written) { stored = writes.emplace_back(written); }),
        focusMoment, layout, context};
    BoardDriver board{&window};
};
