/*
 * Pairs a search field with a button that opens a menu of categories, both working on the search
 * model. The field is given the model's query, and a choice in the menu is written to the model's
 * category, so neither value is kept here. The button's checked state and tooltip follow the
 * category through an observer.
 */
#include "discovery/SiteSearchBar.h"

#include "site/search/SiteSearchModel.h"
#include "ui/IconButton.h"
#include "ui/Menus.h"
#include "ui/SearchField.h"

namespace {

constexpr auto filterTitle = "Filtrer par catégorie";

// The id of a choice is the category's raw value, the same text that showCategories turns back
// into a category.
QList<Choice> categoryChoices()
{
    QList<Choice> choices;
    for (const SiteSearchCategory category : SiteSearchCategories::all())
        choices.append({SiteSearchCategories::rawValue(category), SiteSearchCategories::label(category)});
    return choices;
}

}

SiteSearchBar::SiteSearchBar(SiteSearchModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_field(new SearchField("Rechercher sur le site", model.query(), this))
    , m_filter(new IconButton(filterTitle, "filter", 13, this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->setSpacing(4);
    row->addWidget(m_field, 1);
    row->addWidget(m_filter);

    // The button takes the accent colour while the search keeps to one part of the site.
    m_filter->setCheckable(true);
    connect(m_filter, &IconButton::clicked, this, &SiteSearchBar::showCategories);
    model.category().observe(this, [this](SiteSearchCategory category) {
        const bool narrowed = category != SiteSearchCategory::All;
        m_filter->setChecked(narrowed);
        m_filter->setToolTip(narrowed ? QString(filterTitle) + " : " + SiteSearchCategories::label(category)
                                      : QString(filterTitle));
    });
}

void SiteSearchBar::takeFocus()
{
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
}

void SiteSearchBar::showCategories()
{
    // The click has toggled the button, whose state only the category decides.
    m_filter->setChecked(m_model.category().get() != SiteSearchCategory::All);
    const Binding<SiteSearchCategory> &category = m_model.category();
    // The menu deals in strings, so this binding translates: reading gives the raw value of the
    // current category, and a chosen name becomes a category again, "all" being mapped here
    // without fromRawValue. The lambdas hold a copy of the category binding, so they do not depend
    // on the local reference after the return.
    const Binding<QString> chosen([category] { return SiteSearchCategories::rawValue(category.get()); },
                                  [category](const QString &name) {
                                      category.set(name == "all" ? SiteSearchCategory::All
                                                                 : SiteSearchCategories::fromRawValue(name));
                                  },
                                  category.notifier());
    QMenu *menu = Menus::create(this);
    Menus::addChoices(menu, "Chercher dans", categoryChoices(), chosen);
    Menus::showBelow(menu, m_filter);
}
