#pragma once

#include "discovery/TemplateCatalog.h"
#include "ui/ReadingArea.h"

/// The template that the teacher is looking at, to read through before using it: its title, its facts, its
/// description and outcomes, then its moments with their activities and durations.
class TemplatePreview : public ReadingArea
{
    Q_OBJECT

public:
    /// Its ring follows the corners of the card that holds it.
    explicit TemplatePreview(int ringRadius, QWidget *parent = nullptr);

    /// Nothing shows an invitation to choose one.
    void show(const TemplateCatalog::Template *chosen, const TemplateCatalog &catalog);

    /// "France · 5e"; empty for a level that the school catalogue does not know.
    [[nodiscard]] static QString schoolLevel(const Scenario &scenario, bool withSystem);
};
