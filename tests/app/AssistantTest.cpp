/*
 * Holds conversations with a scripted model and follows a proposal from the answer, through the
 * review sheet, into the document and its file. A test sends a prompt, then either gives the
 * answers in turn with reply(), or takes the open call with nextCall() to act before it is
 * answered. The helpers share `window`, which a test must set by launching before it uses them.
 * Several tests check that an answer which is stopped, invalid or refused leaves the scenario as
 * it was.
 */
#include "app/AppTest.h"
#include "app/LaunchView.h"
#include "assistant/ModelAnswers.h"
#include "assistant/views/AssistantView.h"
#include "assistant/views/ChatBubble.h"
#include "assistant/views/ChatTranscript.h"
#include "assistant/views/PromptField.h"
#include "assistant/views/ProposalReview.h"
#include "support/ScriptedProvider.h"
#include "support/StandInTool.h"

#include <QMimeData>
#include <QScrollBar>
#include <QWindow>

using namespace ModelAnswers;

namespace {

struct AssistantTest : AppTest
{
    void openSidePanel() { window = launchOn(lesson, {"--assistant"}); }
    void openFullWidth() const { window->state().pane().set(StudioPane::Assistant); }

    [[nodiscard]] PromptField *field() const { return Drive::find<PromptField>(window); }

    // The line break typed after the text is what sends it: Return sends, while Shift+Return
    // starts a new line.
    void send(const QString &text) const { Drive::replaceText(field(), text + '\n'); }

    /// Has the model give these answers in turn, and waits for the end of the request.
    void reply(const QStringList &answers)
    {
        for (const QString &text : answers)
            provider.say(text);
        // The field is disabled while a request runs, so its return marks the end. The prompt must
        // be sent before: with no request under way, the field is enabled and the wait ends at
        // once.
        Drive::await("the end of the request", [this] { return field()->isEnabled(); });
    }

    [[nodiscard]] ProposalReview *review() const
    {
        Drive::click(window, "Aperçu");
        return Drive::window<ProposalReview>();
    }

    [[nodiscard]] QStringList bubbles() const
    {
        Drive::settle();
        QStringList texts;
        for (const ChatBubble *bubble : Drive::find<AssistantView>(window)->findChildren<ChatBubble *>()) {
            // Asks whether the bubble would show if the window did, which leaves out hidden
            // bubbles without depending on the state of the window itself.
            if (bubble->isVisibleTo(window))
                texts.append(bubble->findChild<QTextEdit *>()->toPlainText());
        }
        return texts;
    }

    [[nodiscard]] static bool says(QWidget *root, const QString &words)
    {
        // Part of a label is enough, since filter() keeps each label that contains the words.
        return !Drive::labels(root).filter(words).isEmpty();
    }

    [[nodiscard]] bool drop(const QList<QUrl> &urls) const
    {
        QMimeData data;
        data.setUrls(urls);
        const QPoint point = field()->mapTo(window, field()->rect().center());
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, {});
        QDropEvent release(point, Qt::CopyAction, &data, Qt::LeftButton, {});
        // The enter goes first because Qt hands a drop to the widget that accepted the drag. Both
        // are sent to the window's handle, at the centre of the field in the window's coordinates,
        // and the drop's acceptance is the result.
        QApplication::sendEvent(window->windowHandle(), &enter);
        QApplication::sendEvent(window->windowHandle(), &release);
        return release.isAccepted();
    }

    ScriptedProvider provider{preferences};
    const Scenario lesson = titled("Plan", SampleScenarios::lesson());
    // Differs from `lesson` by the tools of activity "a0". It must stay declared after `lesson`,
    // as members are initialised in the order of their declaration.
    const Scenario improved = SampleScenarios::withActivityValue(lesson, "a0", "tools", JSONArray{"crcn-1-1"});
    EditorView *window = nullptr;
};

}

TEST_F(AssistantTest, AProposalJoinsAnEditMadeMeanwhileAndIsOneUndoStep)
{
    openSidePanel();
    send("Ajoute une compétence numérique.");
    provider.say(tool("catalog", R"({"topic": "competencies", "framework": "crcn"})"));
    // This is the second request, which brings back the result of the tool called by the first
    // answer. It is kept open so that the title can change before the proposal arrives.
    const LoopbackServer::Reply call = provider.nextCall();
    EXPECT_EQ(provider.user()["tool_exchanges"].toArray().value(0)["result"]["items"].toArray().value(0)["id"],
              "crcn-1-1");
    retitle("Menus");
    ScriptedProvider::answer(call, proposal(improved, "Compétence ajoutée."));

    ProposalReview *sheet = review();
    EXPECT_TRUE(says(sheet, "Le scénario a été modifié depuis la demande."));
    // Opening the preview changes nothing yet: the title is the teacher's, and the competency is
    // still absent.
    EXPECT_EQ(shown(), titled("Menus", lesson));
    Drive::press(Qt::Key_Return);
    Drive::await("both changes in the file", [this] {
        // A single entry shows that the retitling renamed "Plan.json" and left no copy behind.
        return folder.entries() == QStringList{"Menus.json"}
               && savedAt(folder.path("Menus.json")) == titled("Menus", improved);
    });
    EXPECT_EQ(bubbles(), (QStringList{"Ajoute une compétence numérique.", "Compétence ajoutée.",
                                      "Proposition appliquée. Vous pouvez annuler avec Ctrl+Z."}));

    Drive::activate(window);
    Drive::press(Qt::CTRL | Qt::Key_Z);
    // One undo removes the whole proposal but keeps the title, which was typed before it was
    // applied.
    EXPECT_EQ(shown(), titled("Menus", lesson));
    // Saves at once instead of waiting for the delay, so that the file can be compared on the next
    // line.
    window->document().autosave();
    EXPECT_EQ(savedAt(folder.path("Menus.json")), titled("Menus", lesson));
}

TEST_F(AssistantTest, BadModelsAreReportedAndChangeNothing)
{
    // Each case pairs the model's answers with part of the error expected. Seven answers in a row
    // serve the cases where the assistant asks again, until it gives up. In the fourth, the shape
    // is right but "\s" is no escape of JSON, so the answer cannot be parsed.
    const std::pair<QStringList, QString> cases[] = {
        {{"Bien sûr ! Voici votre scénario."}, "Le modèle n’a pas renvoyé un échange valide."},
        {{R"({"meta": {}, "sessions": []})"}, "La proposition doit avoir un titre, un moment et une activité."},
        {QStringList(7, proposal(titled(""))), "L’assistant n’a pas terminé sa proposition"},
        {{R"({"kind": "message", "message": "$\sqrt{2}$"})"}, "Le modèle n’a pas renvoyé un échange valide."},
        {QStringList(7, tool("analyze")), "L’assistant n’a pas terminé sa proposition"},
    };
    openSidePanel();
    for (const auto &[answers, error] : cases) {
        send("Essaie");
        reply(answers);
        EXPECT_TRUE(says(window, error)) << answers.first().toStdString();
    }
    // Five prompts and nothing else: a bad answer leaves no bubble in the conversation.
    EXPECT_EQ(bubbles(), QStringList(5, "Essaie"));
    EXPECT_FALSE(says(window, "Proposition prête"));
    EXPECT_EQ(shown(), lesson);
}

TEST_F(AssistantTest, AReplyAfterStoppingIsDropped)
{
    openSidePanel();
    send("Un");
    const LoopbackServer::Reply call = provider.nextCall();
    // Typed while the request runs. The Return must not send anything, and the space must not
    // press the button that stops the request, so the preparation is still shown.
    Drive::type("\n ");
    EXPECT_TRUE(says(window, "Préparation de la réponse…"));
    Drive::click(window, "Arrêter");
    ScriptedProvider::answer(call, proposal(improved));

    // Typed without a click on the field, which must have the keyboard again after the stop.
    Drive::type("Deux");
    Drive::press(Qt::SHIFT | Qt::Key_Return);
    Drive::type("lignes");
    Drive::press(Qt::CTRL | Qt::Key_Return);
    reply({message("Oui.")});
    EXPECT_EQ(bubbles(), (QStringList{"Un", "Deux\nlignes", "Oui."}));
    EXPECT_FALSE(says(window, "Proposition prête"));
    EXPECT_TRUE(field()->hasFocus());
}

TEST_F(AssistantTest, TheKeysReachTheConversationToScrollItAndItsRingShows)
{
    openSidePanel();
    auto *transcript = Drive::find<ChatTranscript>(window);
    // Samples one pixel just inside the left edge, at half height, where the ring is to show. It
    // is read before and after the focus moves.
    const auto edge = [transcript] {
        QWidget *viewport = transcript->viewport();
        return viewport->grab().toImage().pixelColor(1, viewport->height() / 2);
    };
    const QColor unfocused = edge();
    const QList<QPointer<QWidget>> stops = Drive::tabStops();
    ASSERT_TRUE(stops.contains(transcript));
    // Goes round the tab stops once at most, so a conversation that Tab does not reach ends the
    // loop instead of repeating it forever.
    for (qsizetype step = 0; step < stops.size() && !transcript->hasFocus(); ++step)
        Drive::press(Qt::Key_Tab);
    ASSERT_TRUE(transcript->hasFocus());
    EXPECT_NE(edge(), unfocused);
}

TEST_F(AssistantTest, ModelTextIsShownAsItStandsInBothPanes)
{
    // Mixes tags, an entity and Markdown, none of which may be interpreted. The eighty extra lines
    // make the answer long enough to scroll.
    const QString markup =
        "<h1>Titre</h1><img src='file:///etc/passwd'> &amp; **gras** sur ce Mac" + QString("\n.").repeated(80);
    openSidePanel();
    send("<b>Moi</b>");
    reply({proposal(titled("<i>Nom</i>", lesson), markup)});
    EXPECT_EQ(bubbles(), (QStringList{"<b>Moi</b>", markup}));

    openFullWidth();
    EXPECT_EQ(bubbles(), (QStringList{"<b>Moi</b>", markup}));
    const QScrollBar *bar = Drive::find<ChatTranscript>(window)->verticalScrollBar();
    // Being at the maximum is not enough: a bar with nothing to scroll has 0 for both values, so
    // the position must also be above 0.
    EXPECT_TRUE(Drive::waitUntil([bar] { return bar->value() > 0 && bar->value() == bar->maximum(); }));
    EXPECT_TRUE(says(review(), "<i>Nom</i>"));
    // By default a QLabel guesses its format and may take text with tags for rich text, hence the
    // demand for plain text.
    for (const QLabel *label : window->findChildren<QLabel *>())
        EXPECT_TRUE(!label->text().contains("<i>") || label->textFormat() == Qt::PlainText);
}

TEST_F(AssistantTest, ARefusedSendKeepsWhatWasTyped)
{
    openSidePanel();
    send("Propose");
    reply({proposal(improved)});
    // The click edits the scenario itself, which outdates the proposal still waiting. The next
    // prompt is refused for that reason.
    Drive::click(window, "Grille");
    Drive::await("the edit", [this] { return shown() != lesson; });
    send("Une longue demande");
    EXPECT_TRUE(says(window, "Le scénario a changé."));
    EXPECT_EQ(field()->text(), "Une longue demande");

    Drive::click(window, "Écarter");
    // Sends the text that the refusal left in the field, without typing it again. The field
    // empties only now that the prompt is accepted.
    Drive::click(window, "Envoyer");
    EXPECT_EQ(field()->text(), "");
}

TEST_F(AssistantTest, AWindowThatBecameReadOnlyRefusesTheProposalAndKeepsIt)
{
    window = launchOn(lesson);
    openFullWidth();
    send("Propose");
    reply({proposal(improved)});
    ProposalReview *sheet = review();
    EXPECT_EQ(Drive::silentTabStops(), QStringList{});
    window->document().setReadOnly(true);
    Drive::await("the pane to go", [this] { return !window->findChild<AssistantView *>(); });
    // The sheet is still open after the pane has gone, so the read-only state has to be checked
    // when the proposal is applied, not only when it is opened.
    Drive::click(sheet, "Appliquer");
    EXPECT_TRUE(says(sheet, "la proposition n’a pas été appliquée"));
    EXPECT_EQ(shown(), lesson);

    Drive::click(sheet, "Fermer");
    window->document().setReadOnly(false);
    Drive::activate(window);
    openFullWidth();
    // The proposal outlived both the refusal and the removal of its pane: the new pane offers the
    // same one, and it can now be applied.
    Drive::click(review(), "Appliquer");
    EXPECT_EQ(shown(), improved);
}

TEST_F(AssistantTest, FilesAreAttachedByButtonAndByDrop)
{
    openSidePanel();
    Drive::click(window, "Crée un scénario pédagogique complet à partir de mes documents");
    Drive::chooseFile(elsewhere.write("programme.txt", "Les volcans"));
    Drive::activate(window);
    const QUrl web("https://example.org/cours.txt");
    EXPECT_FALSE(drop({web}));
    // One local file is enough for the drop to be accepted. The web address beside it is not
    // attached, as the documents sent with the prompt show.
    EXPECT_TRUE(drop({web, QUrl::fromLocalFile(elsewhere.write("notes.md", "Séismes"))}));
    Drive::click(window, "Retirer notes.md");
    Drive::click(window, "Envoyer");

    (void)provider.nextCall();
    const JSONValue turn = provider.user()["conversation"].toArray().value(0);
    EXPECT_TRUE(turn["content"].toString().endsWith("mes documents ne répondent pas."));
    EXPECT_EQ(turn["documents"], json(R"([{"name": "programme.txt", "text": "Les volcans"}])"));
    // The call was never answered, so the request is still running, and a file that was accepted
    // before is now refused.
    EXPECT_FALSE(drop({QUrl::fromLocalFile(elsewhere.path("notes.md"))}));
}

TEST_F(AssistantTest, CreationWelcomesThenEndsOnTheBoard)
{
    launch();
    Drive::click(Drive::window<LaunchView>(), "Créer avec l’IA");
    window = editor();
    Drive::await("the welcome", [this] { return bubbles().value(0).startsWith("Créons votre scénario ensemble."); });
    // Typed without a click, so the field must have the keyboard as soon as the welcome shows.
    Drive::type("Les menus\n");
    reply({proposal(lesson)});
    Drive::click(review(), "Appliquer");
    EXPECT_EQ(window->state().pane().get(), StudioPane::Board);
    EXPECT_EQ(shown(), lesson);
    EXPECT_FALSE(window->document().content().get().startWithAI);
}

TEST_F(AssistantTest, AnotherServiceIsChosenFromTheHeader)
{
    // Set before the launch, so that the header's menu has this model to offer under "Mistral ·
    // grand".
    preferences.setValue("ai.mistral.model", "grand");
    openSidePanel();
    EXPECT_TRUE(says(window, "Scénario, échanges et documents joints · traités sur cet ordinateur."));
    Drive::click(window, "Autre service compatible · petit-modèle");
    Drive::chooseMenuItem("Mistral · grand");
    EXPECT_TRUE(Drive::waitUntil([this] { return says(window, "transmis à Mistral."); }));
}

TEST_F(AssistantTest, ClosingTheWindowOrQuittingHangsUpOnTheModel)
{
    // Ctrl+W closes the window and Ctrl+Q quits. Only the second ends the application, so only
    // then is the end awaited; the next round launches afresh either way.
    for (const Qt::Key key : {Qt::Key_W, Qt::Key_Q}) {
        openSidePanel();
        send("Bonjour");
        const LoopbackServer::Reply call = provider.nextCall();
        Drive::press(Qt::CTRL | key);
        if (key == Qt::Key_Q) {
            Drive::await("the end", [this] { return hasFinished; });
            app.reset();
        }
        EXPECT_TRUE(Drive::waitUntil([&] { return !call.isOpen(); }));
    }
}

TEST_F(AssistantTest, ClosingTheWindowOrQuittingStopsACommandLineTool)
{
    // A tool that ignores the request to end, so that only killing it ends it.
    const StandInTool claude("claude", R"(if [[ $2 == status ]]; then
                                            say '{"loggedIn":true,"authMethod":"claude.ai","email":"claire@college.example"}'
                                          else listen; trap '' TERM; hang; fi)");
    preferences.setValue("ai.provider", "claude");
    preferences.setValue("ai.claude.model", "sonnet");
    preferences.setValue("ai.claude.enabled", true);
    for (const Qt::Key key : {Qt::Key_W, Qt::Key_Q}) {
        openSidePanel();
        send("Bonjour");
        claude.awaitHanging();
        // Removes the mark of this run. Left in place, it would let the second round go on before
        // its own tool was hanging.
        QFile::remove(claude.path() + ".notes/.hanging");
        const StandInTool::Run run = claude.runs().last();
        // The tool must be running before the key is pressed, or its end would prove nothing.
        ASSERT_TRUE(run.isAlive());
        Drive::press(Qt::CTRL | key);
        if (key == Qt::Key_Q) {
            Drive::await("the end", [this] { return hasFinished; });
            app.reset();
        }
        run.awaitEnd();
    }
}
