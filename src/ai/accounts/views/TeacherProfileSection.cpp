/*
 * Puts one multi-line editor, bound to the teacher profile in the settings store, into a form
 * section. The store is captured by reference and must outlive the section.
 */
#include "ai/accounts/views/TeacherProfileSection.h"

#include "ai/accounts/AISettingsStore.h"
#include "ui/StudioField.h"

namespace {

// Serves both as the heading of the section and as the title given to the editor.
constexpr auto title = "Mon contexte d’enseignement";
constexpr int fewestLines = 9;
constexpr int mostLines = 24;

// Used as placeholder text only, so it never becomes part of the stored profile.
QString example()
{
    const QStringList lines{"Exemple :", "J’enseigne le français au collège en France (cycle 3 et 4), surtout en 6e.",
                            "Séances de 55 minutes, classes de 25 élèves, vidéoprojecteur et iPads.",
                            "Référentiels : Socle commun et CRCN/Pix.",
                            "Je privilégie le travail en îlots et des consignes courtes."};
    return lines.join('\n');
}

}

TeacherProfileSection::TeacherProfileSection(AISettingsStore &settings, QWidget *parent)
    : FormSection(title, parent)
{
    // The editor reads and writes the profile through the store, which is also named as the
    // notifier, so the section needs no save step.
    const Binding<QString> profile([&settings] { return settings.teacherProfile(); },
                                   std::bind_front(&AISettingsStore::setTeacherProfile, &settings), &settings);
    auto *editor = new StudioField(title, profile, StudioField::Lines::Multiple, StudioField::Look::Plain);
    editor->setLineRange(fewestLines, mostLines);
    editor->setUndoRedoEnabled(true);
    editor->setPlaceholderText(example());
    addRow(editor);
    setFooter(
        "Matière, niveaux, système scolaire, durée des séances, effectifs, équipement, référentiels, habitudes… L’assistant et l’Aide IA en tiennent compte sans vous les redemander ; une demande précise reste prioritaire. Ce texte est transmis au service choisi avec chaque demande.");
}
