#pragma once

#include <QWidget>

class IconButton;
class SearchField;
class SiteSearchModel;

/// The field in which the account site is searched, with the menu of the part of the site that it looks in.
class SiteSearchBar : public QWidget
{
    Q_OBJECT

public:
    explicit SiteSearchBar(SiteSearchModel &model, QWidget *parent = nullptr);

    /// Gives the field the keyboard, with its text selected so that typing replaces it.
    void takeFocus();

private:
    void showCategories();

    SiteSearchModel &m_model;
    SearchField *m_field;
    IconButton *m_filter;
};
