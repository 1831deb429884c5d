/*
 * Fills the settings section with a path row and two buttons. Both observe the same stored
 * preference, so a folder picked here, or a change to that preference made elsewhere, updates the
 * row's text and the buttons without direct calls between them.
 */
#include "document/views/ScenarioFolderSection.h"

#include "document/views/ScenarioChoosers.h"
#include "ui/Label.h"
#include "ui/Platform.h"
#include "ui/StudioButton.h"

#include <QDesktopServices>
#include <QDir>

namespace {

// Shortens a path under the home folder: with home "/home/prof", "/home/prof/Cours" becomes
// "~/Cours". "/home/professeur" stays whole, because the prefix test includes the slash.
QString abbreviated(const QString &path)
{
    const QString home = QDir::homePath();
    return path == home || path.startsWith(home + '/') ? '~' + path.sliced(home.size()) : path;
}

Label *makePathLabel(const Binding<QString> &path)
{
    auto *value = new Label({}, TextStyle::Body, Ink::Secondary);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setElideMode(Qt::ElideMiddle);
    path.observe(value,
                 [value](const QString &text) { value->setText(text.isEmpty() ? "Non choisi" : abbreviated(text)); });
    return value;
}

void addButtons(FormSection *section, Preferences &preferences)
{
    auto *reveal = new StudioButton({Platform::wording("Afficher dans le Finder")});
    // The folder is looked up at each click rather than captured, so the button opens the current
    // one and does nothing when there is none.
    QObject::connect(reveal, &StudioButton::clicked, reveal, [&preferences] {
        if (const auto folder = ScenarioFolder::current(preferences))
            QDesktopServices::openUrl(QUrl::fromLocalFile(*folder));
    });
    auto *choose = new StudioButton({});
    QObject::connect(choose, &StudioButton::clicked, choose, [choose, &preferences] {
        // The answer is ignored because the observer below reacts to the preference itself.
        ScenarioFolder::choose(choose, preferences, [](const std::optional<QString> &) {});
    });

    auto *row = new QHBoxLayout;
    section->addRow(row);
    row->setSpacing(8);
    row->addStretch();
    row->addWidget(reveal);
    row->addWidget(choose);
    preferences.text(ScenarioFolder::preferenceKey).observe(row, [reveal, choose, &preferences](const QString &path) {
        // The two buttons use different tests: this one needs a folder from current(), while the
        // other's wording depends only on whether a path is stored.
        reveal->setVisible(ScenarioFolder::current(preferences).has_value());
        choose->setLabel({path.isEmpty() ? "Choisir…" : "Modifier…"});
    });
}

}

ScenarioFolderSection::ScenarioFolderSection(Preferences &preferences, QWidget *parent)
    : FormSection("Scénarios", parent)
{
    addRow("Dossier", makePathLabel(preferences.text(ScenarioFolder::preferenceKey)));
    addButtons(this, preferences);
    setFooter("Les scénarios créés ou importés depuis l’accueil y sont enregistrés automatiquement au format JSON.");
}
