#pragma once

#include "core/Bundle.h"
#include "core/Result.h"
#include "model/Pedagogy.h"
#include "model/Scenario.h"

/// The ready-made scenarios that a teacher can start from, read from `models.json`:
///
///     {
///       "shapes": [{"id": "flipped", "label": "Classe inversée"}, …],  ways of teaching, in display order
///       "stages": [{"id": "primary", "label": "Primaire"}, …],         stages of schooling, in display order
///       "templates": [{
///         "id": "…",                  unique
///         "shape": "flipped",         one of the shapes
///         "stage": "primary",         one of the stages
///         "discipline": "Sciences",   shown and searched
///         "scenario": {…}             a whole scenario, as a scenario file holds it
///       }, …]
///     }
///
/// The catalogue is refused whole when a key is missing or of the wrong kind, when a shape, a stage or an id
/// is unknown or repeated, or when a scenario fails the lenient validation.
struct TemplateCatalog
{
    struct Template
    {
        QString id;
        QString shape;
        QString stage;
        QString discipline;
        Scenario scenario;
    };

    /// An empty shape or stage means any.
    struct Filter
    {
        QString shape;
        QString stage;
        QString search;

        bool operator==(const Filter &) const = default;
    };

    QList<Choice> shapes;
    QList<Choice> stages;
    QList<Template> templates;

    /// The application's templates, read once.
    [[nodiscard]] static const Result<TemplateCatalog> &bundled();
    [[nodiscard]] static Result<TemplateCatalog> load(const Bundle &bundle);

    /// Null when there is none with this id.
    [[nodiscard]] const Template *find(const QString &id) const;

    /// In catalogue order. The search looks at the title, the description, the discipline, the shape, the stage
    /// and the titles of the moments.
    [[nodiscard]] QList<Template> matching(const Filter &filter) const;
};
