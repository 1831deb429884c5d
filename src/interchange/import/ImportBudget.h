#pragma once

#include "core/JSONValue.h"
#include "model/ScenarioError.h"

/// Counts the moments, activities, outcomes and competencies that a reader makes. A few bytes of a file are enough to
/// ask for each, so a small file could otherwise fill the memory before the size of its result is checked.
class ImportBudget
{
public:
    /// More activities than a document has room for.
    static constexpr qsizetype maximumItems = 80'000;

    void spend(qsizetype items = 1)
    {
        m_items += items;
        if (m_items > maximumItems)
            throw ScenarioError::invalid("Le document contient trop d’éléments pour être importé.");
    }

    [[nodiscard]] JSONArray counted(JSONArray items)
    {
        spend(items.size());
        return items;
    }

private:
    qsizetype m_items = 0;
};
