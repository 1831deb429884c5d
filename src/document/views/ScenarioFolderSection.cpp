#include "document/views/ScenarioFolderSection.h"

#include "document/views/ScenarioChoosers.h"
#include "ui/Divider.h"
#include "ui/Label.h"
#include "ui/Platform.h"
#include "ui/StudioButton.h"
#include "ui/StudioCard.h"

#include <QDesktopServices>
#include <QDir>

namespace {

QString abbreviated(const QString &path)
{
    const QString home = QDir::homePath();
    return path == home || path.startsWith(home + '/') ? '~' + path.sliced(home.size()) : path;
}

QLayout *makePathRow(const Binding<QString> &path)
{
    auto *value = new Label({}, TextStyle::Body, Ink::Secondary);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setElideMode(Qt::ElideMiddle);
    path.observe(value,
                 [value](const QString &text) { value->setText(text.isEmpty() ? "Non choisi" : abbreviated(text)); });

    auto *row = new QHBoxLayout;
    row->setSpacing(24);
    row->addWidget(new Label("Dossier"));
    row->addWidget(value, 1);
    return row;
}

void addButtons(QBoxLayout *column, Preferences &preferences)
{
    auto *reveal = new StudioButton({Platform::wording("Afficher dans le Finder")});
    QObject::connect(reveal, &StudioButton::clicked, reveal, [&preferences] {
        if (const auto folder = ScenarioFolder::current(preferences))
            QDesktopServices::openUrl(QUrl::fromLocalFile(*folder));
    });
    auto *choose = new StudioButton({});
    QObject::connect(choose, &StudioButton::clicked, choose, [choose, &preferences] {
        ScenarioFolder::choose(choose, preferences, [](const std::optional<QString> &) {});
    });

    auto *row = new QHBoxLayout;
    column->addLayout(row);
    row->setSpacing(8);
    row->addStretch();
    row->addWidget(reveal);
    row->addWidget(choose);
    preferences.text(ScenarioFolder::preferenceKey).observe(row, [reveal, choose, &preferences](const QString &path) {
        reveal->setVisible(ScenarioFolder::current(preferences).has_value());
        choose->setLabel({path.isEmpty() ? "Choisir…" : "Modifier…"});
    });
}

}

ScenarioFolderSection::ScenarioFolderSection(Preferences &preferences, QWidget *parent)
    : QWidget(parent)
{
    auto *card = new StudioCard(12);
    auto *rows = new QVBoxLayout(card);
    rows->setContentsMargins(14, 12, 14, 12);
    rows->setSpacing(12);
    rows->addLayout(makePathRow(preferences.text(ScenarioFolder::preferenceKey)));
    rows->addWidget(new Divider);
    addButtons(rows, preferences);

    auto *footer =
        new Label("Les scénarios créés ou importés depuis l’accueil y sont enregistrés automatiquement au format JSON.",
                  TextStyle::Caption, Ink::Secondary);
    footer->setWordWrap(true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(8);
    column->addWidget(new Label("Scénarios", TextStyle::Headline));
    column->addWidget(card);
    column->addWidget(footer);
}
