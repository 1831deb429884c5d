#pragma once

#include "core/Binding.h"
#include "discovery/TemplateCatalog.h"
#include "ui/Sheet.h"

#include <functional>

class EmptyState;
class Label;
class QVBoxLayout;
class TemplateCard;

/// The gallery of ready-made scenarios: filters, the templates that match them and a preview of the one chosen.
/// Using a template closes the sheet, then hands its scenario to `use`.
class TemplateLibrary : public Sheet
{
    Q_OBJECT

public:
    using Use = std::function<void(const Scenario &)>;

    TemplateLibrary(Use use, QWidget *opener, const Result<TemplateCatalog> &catalog = TemplateCatalog::bundled());

private:
    [[nodiscard]] QLayout *header();
    [[nodiscard]] QLayout *filters();
    [[nodiscard]] QLayout *gallery();
    [[nodiscard]] QWidget *list();
    [[nodiscard]] QLayout *footer();
    void showMatches(const TemplateCatalog::Filter &filter);
    void useSelected();

    Use m_use;
    Result<TemplateCatalog> m_catalog;
    Binding<TemplateCatalog::Filter> m_filter;
    Binding<QString> m_selected; ///< The id of the template in the preview; empty for none.
    QHash<QString, TemplateCard *> m_cards;
    EmptyState *m_noMatch = nullptr;
    Label *m_count = nullptr;
};
