#pragma once

#include "core/Binding.h"
#include "discovery/TemplateCatalog.h"
#include "ui/Sheet.h"

#include <functional>

class EmptyState;
class Label;
class QScrollArea;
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] QLayout *header();
    [[nodiscard]] QLayout *filters();
    [[nodiscard]] QLayout *gallery();
    [[nodiscard]] QWidget *list();
    [[nodiscard]] QLayout *footer();
    void showMatches(const TemplateCatalog::Filter &filter);
    /// Selects the visible card `step` places from the focused one, or the first from the search field.
    void step(int step);
    void useSelected();

    Use m_use;
    Result<TemplateCatalog> m_catalog;
    Binding<TemplateCatalog::Filter> m_filter;
    Binding<QString> m_selected;                       ///< The id of the template in the preview; empty for none.
    QList<std::pair<QString, TemplateCard *>> m_cards; ///< By id, in the catalogue's order.
    EmptyState *m_noMatch = nullptr;
    Label *m_count = nullptr;
    QScrollArea *m_list = nullptr;
    QWidget *m_search = nullptr;
};
