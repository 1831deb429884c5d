/*
 * Builds the widgets that offer ways to begin a conversation. Both forms of the empty state are
 * made once, and callbacks given to `follow` then switch their visibility as the state changes. A
 * click on a suggestion only fills the composer through `compose`; nothing is sent from here.
 * Requests for the settings or for files leave as signals of the shared state, which the pane
 * answers.
 */
#include "assistant/views/AssistantStart.h"

#include "ai/accounts/AIServices.h"
#include "assistant/views/AssistantPaneState.h"
#include "assistant/views/ProgressRow.h"
#include "assistant/views/WrappingButton.h"
#include "ui/Platform.h"
#include "ui/StudioButton.h"

namespace {

struct Suggestion
{
    // The button shows `title`, the composer receives `prompt`. The pointers are to string
    // literals, so a copy of a Suggestion stays valid for the whole run.
    const char *title;
    const char *icon;
    const char *prompt;
};

constexpr Suggestion fromDocuments{
    "Crée un scénario pédagogique complet à partir de mes documents", "doc",
    "Crée un scénario pédagogique complet à partir de mes documents : public, acquis d’apprentissage, moments, activités, durées et évaluations. Pose-moi d’abord les questions indispensables auxquelles mes documents ne répondent pas."};

// The words in square brackets reach the composer as they stand, for the teacher to replace before
// sending.
constexpr Suggestion otherSuggestions[] = {
    {"Construire une séance de 55 minutes", "wand",
     "Construis un scénario de 55 minutes pour des élèves de 6e sur [sujet]. Ils devront être capables de [objectif]. Prévois une évaluation formative."},
    {"Ajouter une évaluation formative", "wand",
     "Ajoute une évaluation formative courte à la fin de chaque moment du scénario ouvert."},
    {"Clarifier les consignes", "wand",
     "Reformule les consignes pour les élèves afin qu’elles soient plus claires et plus courtes."},
};

WrappingButton *makeSuggestion(const Suggestion &suggestion, AssistantPaneState &state)
{
    auto *button = new WrappingButton({suggestion.title, suggestion.icon}, WrappingButton::Look::Suggestion);
    // The state is the context object, so the connection ends with it and the captured reference
    // can't be used afterwards. The suggestion is captured by value, and doesn't depend on the
    // parameter.
    QObject::connect(button, &WrappingButton::clicked, &state,
                     [&state, suggestion] { state.compose(suggestion.prompt); });
    return button;
}

/// A heading and a sentence, with room under them.
QVBoxLayout *introduce(QWidget *form, const QString &title, const QString &sentence)
{
    auto *heading = new Label(title, StudioStyle::font(TextStyle::Title3, QFont::DemiBold));
    heading->markAsHeading();
    auto *explanation = new Label(sentence, TextStyle::Body, Ink::Secondary);
    explanation->setWordWrap(true);
    // Installed on the form at once, so that every widget added to the column later becomes a
    // child of the form.
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(14);
    column->addWidget(heading);
    column->addWidget(explanation);
    return column;
}

// Makes both wordings of the link and shows exactly one, depending on whether a teacher profile is
// filled in. Both lead to the settings.
void addProfileHint(QVBoxLayout *column, AssistantPaneState &state)
{
    auto *missing =
        new WrappingButton({"Enregistrer mon contexte d’enseignement (matière, niveau, système scolaire…)", "profile"},
                           WrappingButton::Look::Link);
    auto *saved =
        new WrappingButton({"Contexte d’enseignement enregistré · Modifier", "done"}, WrappingButton::Look::QuietLink);
    for (WrappingButton *hint : {missing, saved}) {
        column->addWidget(hint);
        QObject::connect(hint, &WrappingButton::clicked, &state, &AssistantPaneState::settingsRequested);
    }
    // Called only once the links are in the column: `follow` runs the callback immediately, and a
    // widget without a parent would open as a window of its own when made visible. The column
    // belongs to the form, so the following ends with it.
    state.follow(column, [&state, missing, saved] {
        missing->setVisible(!state.hasTeacherProfile());
        saved->setVisible(state.hasTeacherProfile());
    });
}

QWidget *makeReadyForm(AssistantPaneState &state)
{
    auto *form = new QWidget;
    QVBoxLayout *column = introduce(
        form, "Construisons votre scénario.",
        "Décrivez le public, les objectifs et le temps disponible. Vous pouvez aussi demander une adaptation du scénario ouvert.");
    auto *suggestions = new QVBoxLayout;
    suggestions->setSpacing(8);
    suggestions->addWidget(AssistantStart::documentsSuggestion(state));
    for (const Suggestion &suggestion : otherSuggestions)
        suggestions->addWidget(makeSuggestion(suggestion, state));
    column->addLayout(suggestions);
    addProfileHint(column, state);
    return form;
}

QWidget *makeNotReadyForm(AssistantPaneState &state)
{
    auto *form = new QWidget;
    QVBoxLayout *column = introduce(
        form, "Choisissez votre assistant.",
        state.creationMode ? "Connectez le service de votre choix pour créer votre scénario."
                           : Platform::wording("Utilisez un modèle sur votre Mac ou connectez un service en ligne."));
    auto *progress = new ProgressRow("Connexion au service…", TextStyle::Callout);
    auto *choose = new StudioButton({"Choisir un modèle"}, StudioButton::Look::Prominent);
    column->addWidget(progress);
    column->addWidget(choose);
    QObject::connect(choose, &StudioButton::clicked, &state, &AssistantPaneState::settingsRequested);
    // The spinner row is shown only while the accounts are busy; the button under it stays
    // available meanwhile.
    state.follow(progress, [&state, progress] { progress->setVisible(state.services.accounts.busy()); });
    return form;
}

}

QWidget *AssistantStart::emptyState(AssistantPaneState &state)
{
    auto *forms = new QWidget;
    QWidget *ready = makeReadyForm(state);
    QWidget *notReady = makeNotReadyForm(state);
    auto *column = new QVBoxLayout(forms);
    column->setContentsMargins({});
    column->addWidget(ready);
    column->addWidget(notReady);
    // The two tests are opposites, so one form is visible at any time. As the forms are already in
    // the layout, showing one doesn't open a window.
    state.follow(forms, [&state, ready, notReady] {
        ready->setVisible(state.ready());
        notReady->setVisible(!state.ready());
    });
    return forms;
}

QWidget *AssistantStart::documentsSuggestion(AssistantPaneState &state)
{
    WrappingButton *button = makeSuggestion(fromDocuments, state);
    // A second slot on the same click. Qt runs slots in the order of connection, so the prompt is
    // written first and the files are asked for after. With one document already attached, only
    // the prompt is written.
    QObject::connect(button, &WrappingButton::clicked, &state, [&state] {
        if (state.model.attachments().isEmpty())
            emit state.filesRequested();
    });
    return button;
}
