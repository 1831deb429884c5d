#include "discovery/WelcomeView.h"

#include "discovery/WelcomeIllustration.h"
#include "discovery/WelcomeRow.h"
#include "ui/BrandMark.h"
#include "ui/Label.h"

#include <QBoxLayout>

namespace {

constexpr int columnWidth = 400;

QLayout *makeHeading()
{
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    names->addWidget(new Label("Trevalune", StudioStyle::font(TextStyle::LargeTitle, QFont::Bold)));
    names->addWidget(new Label("Concevez vos cours, moment après moment.", TextStyle::Body, Ink::Secondary));
    names->setAlignment(Qt::AlignVCenter);

    auto *heading = new QHBoxLayout;
    heading->setSpacing(14);
    heading->addWidget(new BrandMark(64));
    heading->addLayout(names, 1);
    return heading;
}

QLayout *makeRows(const WelcomeView::Actions &actions)
{
    const std::pair<WelcomeRow::Content, std::function<void()>> rows[] = {
        {{"Créer un scénario", "Partir d’une page blanche", "plus", "discuss"}, actions.create},
        {{"Importer un modèle", "Adapter une séance déjà structurée", "layers", "read"}, actions.models},
        {{"Ouvrir un scénario partagé", "JSON, Word, Excel, Markdown, HTML, CSV ou LDJ", "folder", "collaborate"},
         actions.open},
        {{"Créer avec l’IA", "Décrire votre idée à l’assistant", "wand", "practice"}, actions.createWithAI},
        {{"Mon compte et mes scénarios", "Retrouver et partager votre travail", "account", "investigate"},
         actions.account},
    };
    auto *column = new QVBoxLayout;
    column->setSpacing(10);
    for (const auto &[content, action] : rows) {
        if (!action)
            continue;
        auto *row = new WelcomeRow(content);
        QObject::connect(row, &WelcomeRow::clicked, row, action);
        column->addWidget(row);
    }
    return column;
}

}

WelcomeView::WelcomeView(const Actions &actions, QWidget *parent)
    : QWidget(parent)
{
    auto *choices = new QVBoxLayout;
    choices->addStrut(columnWidth);
    choices->addStretch();
    choices->addLayout(makeHeading());
    choices->addSpacing(26);
    choices->addLayout(makeRows(actions));
    choices->addStretch();

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(44, 16, 24, 24);
    row->setSpacing(0);
    row->addStretch();
    row->addLayout(choices);
    row->addSpacing(44);
    row->addWidget(new WelcomeIllustration, 1);
    row->addStretch();
}
