/*
 * Exercises the AI help of a text field from the request to the edit, with a scripted server in
 * place of the model. A test opens a field's editor, opens the help from it, sends a request, lets
 * the server answer through propose() or reply(), and then accepts, refuses or interrupts the
 * proposal. The fixture's sheet pointer follows the help that is currently open, and field()
 * reaches the same text from outside, as a co-editor would. Checks cover what was sent to the
 * model, what the sheet shows and what ended up in the scenario.
 */
#include "ai/accounts/AIServices.h"
#include "app/AppTest.h"
#include "assistant/views/AISettingsSheet.h"
#include "assistant/views/fieldhelp/FieldAssistantSheet.h"
#include "board/cards/MomentCard.h"
#include "insights/BloomEditor.h"
#include "model/ScenarioBindings.h"
#include "support/ScriptedProvider.h"
#include "ui/StudioField.h"
#include "ui/markdown/MarkdownEditorSheet.h"

#include <QLabel>

namespace {

// Completes the names of two buttons, the one that opens the field's editor and the one that opens
// its help.
constexpr auto instructions = "Consignes pour les élèves";
constexpr auto staleWarning = "Le champ a changé. Générez une nouvelle proposition.";

/// An editor window whose model is a server that answers when the test tells it to.
struct FieldHelpTest : AppTest
{
    FieldHelpTest() { preferences.setValue("markdownEditorLayout", "write"); }

    /// From the first field of this name under `root`, through its editor.
    void openHelp(QWidget *root, const QString &label)
    {
        Drive::click(root, "Agrandir et modifier : " + label);
        reopenHelp(label);
    }

    // The previous help has to be gone first, or the lookup could return the sheet that is
    // closing. On a first opening the wait ends at once.
    void reopenHelp(const QString &label)
    {
        Drive::await("the help to close", [] { return !Drive::visibleWindow<FieldAssistantSheet>(); });
        Drive::click(Drive::window<MarkdownEditorSheet>(), "Aide IA : " + label);
        sheet = Drive::window<FieldAssistantSheet>();
    }

    void openOnInstructions(const QString &text)
    {
        openHelp(launchOn(SampleScenarios::withActivityValue(lesson, "a0", "instructions", text)), instructions);
    }

    /// The instructions of the first activity, as the document or a co-editor sees them.
    [[nodiscard]] Binding<QString> field() const
    {
        const Binding<Scenario> scenario = app->documents().documents().last()->scenario();
        return ScenarioBindings::text(ScenarioBindings::activity(scenario, "a0"), "instructions");
    }

    static void awaitHangUp(const LoopbackServer::Reply &request)
    {
        Drive::await("the request to be given up", [&] { return !request.isOpen(); });
    }

    // Waits for the progress label to go and not for a proposal, so it serves replies that fail as
    // well as those that succeed.
    void reply(const QString &content)
    {
        provider.say(content);
        Drive::await("the reply to be read", [this] { return !shows("Préparation de la proposition…"); });
    }

    // Wraps the text in the JSON object that the help accepts as a proposal. Raw text goes through
    // reply() and counts as a failure.
    void propose(const QString &text) { reply(JSON::compact(JSONObject{{"text", text}})); }

    // Matches the whole text of a label; part of a sentence is not enough.
    [[nodiscard]] bool shows(const QString &text) const { return Drive::labels(sheet).contains(text); }

    // Sorting makes the result independent of the order of the widgets. The sort goes by character
    // code, so "Reformuler" comes before "Réglages" and expected lists have to be written that
    // way.
    [[nodiscard]] QStringList enabledButtons() const
    {
        QStringList titles;
        for (const auto *button : sheet->findChildren<QAbstractButton *>()) {
            if (button->isVisible() && button->isEnabled())
                titles.append(button->text());
        }
        titles.sort();
        return titles;
    }

    const Scenario lesson = titled("Plan", SampleScenarios::lesson());
    ScriptedProvider provider{preferences};
    // Becomes null by itself when the sheet is destroyed, until reopenHelp() sets it to the next
    // one.
    QPointer<FieldAssistantSheet> sheet;
};

}

TEST_F(FieldHelpTest, WritesAnEmptyFieldFromItsContextAsOneUndoStep)
{
    preferences.setValue("ai.teacherProfile", "SVT au collège");
    openOnInstructions("");
    EXPECT_TRUE(shows("Autre service compatible · petit-modèle"));
    EXPECT_TRUE(shows("Texte et contexte pédagogique · traités sur cet ordinateur."));
    // A request made of blanks is not sent: no stop button appears. The space stays in the field
    // and turns up again at the start of the request checked below.
    Drive::type(" \n");
    EXPECT_EQ(enabledButtons(), QStringList({"Annuler", "Réglages"}));

    Drive::type("Observer");
    // Shift+Return breaks the line inside the request, while a plain Return sends it, so the
    // request reads " Observer", a line break and "puis noter".
    Drive::press(Qt::SHIFT | Qt::Key_Return);
    Drive::type("puis noter\n\n");
    propose(" <b>Observez</b> & notez.\n");
    EXPECT_TRUE(provider.system().contains("Rédige des consignes claires")
                && provider.system().contains("SVT au collège"));
    EXPECT_EQ(provider.user()["request"], " Observer\npuis noter");
    EXPECT_EQ(provider.user()["scenario"]["name"], "Plan");
    EXPECT_EQ(provider.user()["scenario"]["schoolLevel"], "4e");
    EXPECT_EQ(provider.user()["moment"]["title"], lesson.moments().first()["title"]);
    EXPECT_EQ(provider.user()["activity"]["description"], lesson.activities().first()["description"]);
    // The blanks around the proposal are trimmed and its markup is kept as typed characters. The
    // field stays empty until the proposal is inserted.
    EXPECT_EQ(Drive::find<StudioField>(sheet, "Texte proposé")->text(), "<b>Observez</b> & notez.");
    EXPECT_EQ(field().get(), "");

    // The proposal can be edited before it is used: " Vite. " is added at its end, and the outer
    // blanks are trimmed again on insertion.
    Drive::press(Qt::CTRL | Qt::Key_End);
    Drive::type(" Vite. \n");
    Drive::click(sheet, "Insérer");
    Drive::click(Drive::window<MarkdownEditorSheet>(), "Terminé");
    editor()->document().autosave();
    EXPECT_EQ(savedAt(plan).activities().first()["instructions"], "<b>Observez</b> & notez. Vite.");
    // One undo empties the field and leaves nothing more to undo, so the proposal, its correction
    // and the closing of the editor make a single step.
    Drive::press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(field().get(), "");
    EXPECT_FALSE(editor()->document().history().canUndo());
}

TEST_F(FieldHelpTest, RephrasesShortensAndClarifies)
{
    openOnInstructions("Lisez.");
    for (const auto &[button, task] : {std::pair("Reformuler", "Reformule le texte"),
                                       {"Raccourcir", "Raccourcis le texte"},
                                       {"Préciser", "Rends le texte"}}) {
        EXPECT_EQ(enabledButtons(), QStringList({"Annuler", "Préciser", "Raccourcir", "Reformuler", "Réglages"}));
        const QString before = field().get();
        Drive::click(sheet, button);
        EXPECT_EQ(enabledButtons(), QStringList({"Annuler", "Arrêter", "Réglages"}));
        // The proposal is the name of the button, so the field goes from "Lisez." to "Reformuler",
        // "Raccourcir" and "Préciser", and each request must carry the text left by the round
        // before.
        propose(button);
        EXPECT_TRUE(provider.system().contains(task));
        EXPECT_EQ(provider.user()["current_text"], before);
        Drive::click(sheet, "Remplacer");
        EXPECT_EQ(field().get(), button);
        // Accepting a proposal closes the help, so each round needs a new one.
        reopenHelp(instructions);
    }
}

TEST_F(FieldHelpTest, NeverAppliesOverAChangedReadOnlyOrDeletedField)
{
    openOnInstructions("Lisez.");
    Drive::click(sheet, "Reformuler");
    // Changes the field while the request is under way. A single trailing space is enough to make
    // the proposal stale.
    field().set("Lisez. ");
    propose("Parcourez.");
    EXPECT_TRUE(shows(staleWarning));
    Drive::click(sheet, "Remplacer");
    EXPECT_EQ(field().get(), "Lisez. ");

    // The check compares texts and doesn't remember that a change took place: once the original
    // text is back, the proposal can be used again.
    field().set("Lisez.");
    EXPECT_TRUE(!shows(staleWarning) && enabledButtons().contains("Remplacer"));

    app->documents().documents().last()->setReadOnly(true);
    // Refusing the edit keeps the proposal, so it can still be applied when the document becomes
    // editable again.
    Drive::click(sheet, "Remplacer");
    EXPECT_TRUE(shows("Ce scénario est en lecture seule : le champ ne peut pas être modifié.") && shows("Proposition"));
    app->documents().documents().last()->setReadOnly(false);
    EXPECT_TRUE(enabledButtons().contains("Remplacer"));

    // Dropping the first moment removes activity a0, and with it the field that the open sheet
    // works on. A new request can still be answered, but its proposal has nowhere to go.
    app->documents().documents().last()->scenario().update(
        [](Scenario &scenario) { scenario.setMoments(scenario.moments().sliced(1)); });
    EXPECT_FALSE(shows("Proposition"));
    Drive::replaceText(Drive::find(sheet, "Votre demande"), "Lire\n");
    propose("Parcourez.");
    EXPECT_TRUE(shows("Ce champ n’existe plus dans le scénario."));
    EXPECT_FALSE(enabledButtons().contains("Insérer"));
}

TEST_F(FieldHelpTest, AFailureIsShownAsPlainTextUntilTheRequestChanges)
{
    openOnInstructions("Lisez.");
    Drive::click(sheet, "Préciser");
    // The reply is not the expected JSON. The labels are then checked to be plain text, so that
    // markup from a model would appear as characters and not be rendered.
    reply("<h1>Voici</h1>");
    const QString failure =
        "Le modèle n’a pas renvoyé de texte utilisable. Réessayez ou choisissez un autre modèle dans les réglages.";
    EXPECT_TRUE(shows(failure));
    for (const auto *label : sheet->findChildren<QLabel *>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText);

    Drive::type("a");
    EXPECT_FALSE(shows(failure));
    Drive::type("\n");
    propose("Parcourez.");
    // A blank proposal stays on screen but can't replace the text. Editing the request afterwards
    // discards it altogether.
    Drive::replaceText(Drive::find(sheet, "Texte proposé"), " ");
    EXPECT_TRUE(shows("Proposition") && !enabledButtons().contains("Remplacer"));
    Drive::replaceText(Drive::find(sheet, "Votre demande"), "b");
    EXPECT_FALSE(shows("Proposition"));
    EXPECT_EQ(field().get(), "Lisez.");
}

TEST_F(FieldHelpTest, ARequestIsGivenUpWhenStoppedReconfiguredOrClosed)
{
    openOnInstructions("Lisez.");
    // Lambdas each have a type of their own, so std::function is what lets them share an array.
    // The third has to reopen the help, because the next round clicks in it.
    const std::function<void()> interruptions[] = {
        [this] { Drive::click(sheet, "Arrêter"); },
        [this] { app->ai().settings.selectModel("grand-modele"); },
        [this] {
            Drive::press(Qt::Key_Escape);
            reopenHelp(instructions);
        },
    };
    for (const auto &interrupt : interruptions) {
        Drive::click(sheet, "Raccourcir");
        // Takes the call without answering it, so the request is still open when it is
        // interrupted.
        const LoopbackServer::Reply request = provider.nextCall();
        interrupt();
        awaitHangUp(request);
        // Four labels make up the sheet at rest, so a leftover progress line, failure or proposal
        // would raise the count.
        EXPECT_EQ(Drive::labels(sheet).size(), 4) << qPrintable(Drive::labels(sheet).join('\n'));
    }

    Drive::click(sheet, "Raccourcir");
    const LoopbackServer::Reply request = provider.nextCall();
    // Destroying the application with a request under way must also close the connection, and the
    // saved file must keep the old text.
    app.reset();
    awaitHangUp(request);
    EXPECT_EQ(savedAt(plan).activities().first()["instructions"], "Lisez.");
}

TEST_F(FieldHelpTest, AStoppedRequestShowsNothingOfAReplyThatComesAfter)
{
    // A server elsewhere answers at once, one on this computer streams; either may answer once stopped.
    preferences.setValue("ai.lmstudio.endpoint", preferences.value("ai.compatible.endpoint"));
    // Both providers get the same address and model name, so the scripted server answers for
    // either and the label alone tells which is selected.
    preferences.setValue("ai.lmstudio.model", "petit-modèle");
    openOnInstructions("Lisez.");
    for (const AIProvider kind : {AIProvider::Compatible, AIProvider::LMStudio}) {
        app->ai().settings.selectProvider(kind);
        Drive::await("the provider", [&] { return shows(kind.label() + " · petit-modèle"); });
        const auto ask = [&] {
            Drive::click(sheet, "Raccourcir");
            // For a local provider the response headers go out at once, so the request is stopped
            // in the middle of a stream and not before any reply.
            const LoopbackServer::Reply call = provider.nextCall();
            if (kind.isLocal())
                call.begin(200, "content-type: text/event-stream\r\n");
            return call;
        };
        const auto answer = [&](const LoopbackServer::Reply &call) {
            if (!kind.isLocal())
                return ScriptedProvider::answer(call, JSON::compact(JSONObject{{"text", "Parcourez."}}));
            // The event carries the proposal as a JSON string inside JSON, hence the escaped
            // quotes. The [DONE] event and the close end the stream.
            call.write(R"(data: {"choices":[{"delta":{"content":"{\"text\":\"Parcourez.\"}"}}]})"
                       "\n\ndata: [DONE]\n\n");
            call.close();
        };
        // The first round stops the request and answers afterwards; the second sends the answer
        // first and stops before it is read.
        for (const bool isOnItsWay : {false, true}) {
            const LoopbackServer::Reply call = ask();
            if (isOnItsWay)
                answer(call);
            // Pressed within this turn of the event loop, so that the reply is still to be read.
            Drive::find<QAbstractButton>(sheet, "Arrêter")->click();
            if (!isOnItsWay)
                answer(call);
            awaitHangUp(call);
            // Gives a late reply the chance to be handled; without it the checks below could pass
            // too early.
            Drive::settle();
            EXPECT_FALSE(shows("Proposition")) << qPrintable(kind.label()) << isOnItsWay;
            EXPECT_FALSE(enabledButtons().contains("Remplacer")) << qPrintable(kind.label()) << isOnItsWay;
        }

        // Unless stopped, the same reply is shown.
        answer(ask());
        Drive::await("the proposal", [this] { return shows("Proposition"); });
        EXPECT_TRUE(enabledButtons().contains("Remplacer")) << qPrintable(kind.label());
    }
}

TEST_F(FieldHelpTest, WithoutAModelItLeadsToTheSettings)
{
    preferences.setValue("ai.compatible.model", "");
    openOnInstructions("Lisez.");
    // Without a model, Return sends nothing and the sheet offers the way to the settings instead.
    Drive::replaceText(Drive::find(sheet, "Votre demande"), "Lire\n");
    EXPECT_EQ(enabledButtons(), QStringList({"Annuler", "Configurer l’IA", "Réglages"}));

    Drive::click(sheet, "Configurer l’IA");
    auto *settingsSheet = Drive::window<AISettingsSheet>();
    app->ai().settings.selectModel("choisi");
    Drive::await("the model's name", [this] { return shows("Autre service compatible · choisi"); });
    Drive::click(settingsSheet, "Terminé");
    Drive::activate(sheet);
    // The request typed earlier is still in its field, so Return alone sends "Lire".
    Drive::type("\n");
    propose("Parcourez.");
    EXPECT_EQ(provider.user()["request"], "Lire");

    // Changing the provider discards the proposal and updates the line that says where the text
    // goes.
    app->ai().settings.selectProvider(AIProvider::Mistral);
    Drive::await("the provider", [this] { return shows("Texte et contexte pédagogique · transmis à Mistral."); });
    EXPECT_FALSE(shows("Proposition"));
}

TEST_F(FieldHelpTest, ObjectivesAndOutcomesHaveTheirOwnContext)
{
    const auto askAndClose = [this](const QString &button) {
        Drive::type("Aider\n");
        propose("Citer un exemple.");
        Drive::click(sheet, button);
        Drive::click(Drive::window<MarkdownEditorSheet>(), "Terminé");
    };
    // Searching inside the first moment's card matters because other cards can hold a field of the
    // same name.
    openHelp(Drive::find<MomentCard>(launchOn(lesson), lesson.moments().first()["title"]), "Objectifs du moment");
    askAndClose("Remplacer");
    EXPECT_EQ(provider.user()["moment"]["activities"].toArray().size(), lesson.moments().first().activities().size());
    EXPECT_EQ(shown().moments().first()["objectives"], "Citer un exemple.");

    Drive::click(editor(), "Paramètres");
    openHelp(editor(), "Objectifs de la formation");
    // The context of a training objective is the scenario without a moment. Cancelling must leave
    // the metadata as it was.
    askAndClose("Annuler");
    EXPECT_TRUE(provider.user()["scenario"].isObject() && provider.user()["moment"].isNull());
    EXPECT_EQ(shown().meta(), lesson.meta());

    Drive::click(editor(), "Ajouter un acquis");
    auto *outcome = Drive::window<BloomEditor>();
    // The verb is changed in an editor that has not been saved, and the prompt must already name
    // it, so the help works from the draft.
    Drive::replaceText(Drive::find<StudioField>(outcome, "Verbe"), "Citer");
    openHelp(outcome, "L’élève sera capable de…");
    askAndClose("Insérer");
    EXPECT_TRUE(provider.system().contains("Niveau de Bloom : Comprendre. Verbe choisi : Citer."));
    EXPECT_EQ(provider.user()["scenario"]["outcomes"].toArray().size(), 3);
    // Inserting the text fills the outcome's editor; the scenario is read after saving, when the
    // new outcome is the last of the list.
    Drive::click(Drive::window<BloomEditor>(), "Enregistrer");
    EXPECT_EQ(shown().meta()["sliders"].toArray().last()["text"], "Citer un exemple.");
}
