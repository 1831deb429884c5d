#pragma once

#include "core/Binding.h"
#include "interchange/ScenarioFormat.h"
#include "model/Scenario.h"
#include "ui/Sheet.h"

#include <QSet>

class Preferences;

/// Where the teacher chooses the version, the format and the moments of an export, then its file. It works on the
/// scenario as it was when the sheet opened, and closes once the file is written. Its file dialog opens in the folder
/// of the last export.
class ScenarioExportView : public Sheet
{
    Q_OBJECT

public:
    ScenarioExportView(Scenario scenario, Preferences &preferences, QWidget *opener);

private:
    [[nodiscard]] QLayout *choicesSection();
    [[nodiscard]] QLayout *momentsSection();
    [[nodiscard]] QWidget *momentSwitches();
    [[nodiscard]] QWidget *errorSection();
    [[nodiscard]] QLayout *bottomBar();

    [[nodiscard]] Audience audience() const;
    [[nodiscard]] const ScenarioFormats::Description &format() const;
    [[nodiscard]] QString proposedName() const;
    [[nodiscard]] QString startFolder() const;

    void exportScenario();
    void write(const QString &path, const QByteArray &bytes);

    Scenario m_scenario;
    Preferences &m_preferences;
    Binding<QString> m_version;
    Binding<QString> m_extension;
    Binding<QSet<QString>> m_selected; ///< The ids of the moments.
    Binding<QString> m_error;
};
