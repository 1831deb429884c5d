/*
 * Builds a warning banner whose text and buttons follow the document's current save problem, each
 * button calling back into the document flows. The flows are captured by reference, so they must
 * outlive the banner.
 */
#include "app/editor/SaveProblemBanner.h"

#include "app/editor/DocumentFlows.h"
#include "ui/StudioButton.h"

SaveProblemBanner::SaveProblemBanner(DocumentFlows &flows, QWidget *parent)
    : Banner("warning", Ink::Danger, "Le scénario n’est pas enregistré.", {}, parent)
{
    using enum SaveProblem::Kind;
    // A kind may appear more than once: ChangedOutside offers both reloading and overwriting.
    const QList<std::pair<SaveProblem::Kind, QWidget *>> remedies{
        {Failed, addButton("Réessayer", [&flows] { flows.save(); })},
        {ChangedOutside, addButton("Recharger", [&flows] { flows.reload(); })},
        {ChangedOutside, addButton("Garder ma version", [&flows] { flows.overwrite(); })},
        {Missing, addButton("Recréer le fichier", [&flows] { flows.overwrite(); })},
    };
    // Left out of the remedies, so it stays on offer whatever the kind of problem.
    addButton("Enregistrer sous…", [&flows] { flows.saveAs(); });

    const OpenDocument &document = flows.document();
    hide();
    connect(&document, &OpenDocument::changed, this, [this, remedies, &document] {
        const std::optional<SaveProblem> &problem = document.problem();
        if (problem) {
            setText(problem->message);
            for (const auto &[kind, button] : remedies)
                button->setVisible(kind == problem->kind);
        }
        // Comes last, so the banner appears with its text and buttons already matching the
        // problem.
        setVisible(problem.has_value());
    });
}
