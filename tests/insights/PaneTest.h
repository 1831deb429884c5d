#pragma once

#include "support/Drive.h"
#include "support/SampleScenarios.h"
#include "support/Testing.h"
#include "ui/EditorContext.h"

/// Shows one pane in a window of its own. Writes to `document` come from elsewhere; those of the pane go through
/// `scenario`, which counts them and refuses them while the context is read-only.
class PaneTest : public testing::Test
{
protected:
    static constexpr auto markup = "<b>x</b> & y";

    void show(QWidget *newPane, QSize size = {1060, 840})
    {
        pane.reset(newPane);
        pane->resize(size);
        Drive::activate(newPane);
    }

    void setMeta(const QString &key, const JSONValue &value) const
    {
        document.update([&](Scenario &whole) { whole.setMetaValue(key, value); });
    }

    void setActivity(const QString &id, const QString &key, const JSONValue &value) const
    {
        document.set(SampleScenarios::withActivityValue(document.get(), id, key, value));
    }

    [[nodiscard]] JSONValue meta(const QString &key) const { return document.get().meta()[key]; }
    [[nodiscard]] bool shows(const QString &text) const { return Drive::labels(pane.get()).contains(text); }

    /// The names of what the focus reaches as Tab is pressed so many times.
    [[nodiscard]] static QStringList tabStops(int count)
    {
        QStringList names;
        while (names.size() < count) {
            Drive::press(Qt::Key_Tab);
            names.append(QApplication::focusWidget()->accessibleName());
        }
        return names;
    }

    int writes = 0;
    EditorContext context;
    Binding<Scenario> document = Binding<Scenario>::holding(SampleScenarios::lesson());
    Binding<Scenario> scenario = document.part(std::identity(), [this](Scenario &whole, const Scenario &edited) {
        ++writes;
        if (!context.readOnly.get())
            whole = edited;
    });
    std::unique_ptr<QWidget> pane;
};
