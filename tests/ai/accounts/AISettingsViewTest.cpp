/*
 * Works the settings window as a user would, by the names and texts on screen, and compares the
 * result with the settings, the keyring and the requests that reached the local server. `pick` and
 * `shows` wait for the window to catch up, while `offers` looks at once, so a test first waits for
 * a text or state that proves the change has happened. Several tests leave a request or a sign-in
 * pending to see what closing, minimising or destroying the window does to it.
 */
#include "ai/accounts/views/AISettingsView.h"

#include "ai/accounts/AccountsTesting.h"
#include "support/Drive.h"
#include "ui/ChoicePicker.h"
#include "ui/PlainTextEdit.h"

#include <QClipboard>
#include <QLineEdit>

using namespace Drive;

namespace {

class AISettingsViewTest : public AccountsTest
{
protected:
    AISettingsViewTest()
    {
        // The answer has to be in place before the window is shown: it opens on Ollama and asks
        // for the models without a click.
        server.answerJSON("/api/tags", 200, json(R"({"models": []})"));
        view = std::make_unique<AISettingsView>(*ai);
        activate(view.get());
    }

    void pick(const QString &picker, const QString &item)
    {
        const ChoicePicker *control = find<ChoicePicker>(view.get(), picker);
        // The pickers are disabled while an operation such as a sign-in runs, and a click would
        // then be lost.
        await(picker, [&] { return control->isEnabled(); });
        click(view.get(), picker);
        chooseMenuItem(item);
    }

    QLineEdit *field(const QString &name) { return find<QLineEdit>(view.get(), name); }
    QAbstractButton *button(const QString &name) { return find<QAbstractButton>(view.get(), name); }

    bool shows(const QString &text)
    {
        return waitUntil([&] { return labels(view.get()).contains(text); });
    }

    // Controls that do not apply may still exist as hidden children, so finding one by name is not
    // enough: it must be visible too.
    bool offers(const QString &name)
    {
        return std::ranges::any_of(view->findChildren<QWidget *>(), [&](const QWidget *widget) {
            return widget->isVisible() && widget->accessibleName() == name;
        });
    }

    // Built on `ai`, so it has to go first. As a member of the derived class it does, and the
    // tests that reset both keep this order.
    std::unique_ptr<AISettingsView> view;
};

}

TEST_F(AISettingsViewTest, FindsALocalServerAndStopsTryingWhileItsAddressIsTyped)
{
    EXPECT_TRUE(shows("Aucun modèle disponible. Téléchargez et chargez un modèle dans Ollama, puis actualisez."));
    EXPECT_TRUE(shows("Les demandes et votre scénario restent sur cet ordinateur."));
    // With two models in the list none is selected by itself, so the message asks for a choice.
    server.answerJSON("/v1/models", 200, json(R"({"data": [{"id": "gemma"}, {"id": "qwen"}]})"));
    pick("Service", "LM Studio");
    EXPECT_TRUE(shows("Service connecté. Choisissez votre modèle."));
    pick("Modèle", "qwen");
    EXPECT_EQ(ai->settings.configuration().model, "qwen");

    click(view.get(), "Options avancées");
    click(view.get(), "Saisir le modèle manuellement");
    EXPECT_FALSE(offers("Rétablir l’adresse par défaut"));
    // Plain HTTP to another computer. While it is typed the window only drops the models of the
    // old address; the refusal comes when Return confirms it.
    replaceText(field("Adresse du serveur"), "http://autre.example");
    EXPECT_FALSE(offers("Nom du modèle"));
    EXPECT_TRUE(shows("Connectez le service pour afficher ses modèles."));
    press(Qt::Key_Return);
    EXPECT_TRUE(shows("Utilisez une adresse HTTPS, ou HTTP pour un serveur sur cet ordinateur."));
    EXPECT_TRUE(offers("Réessayer"));
    click(view.get(), "Rétablir l’adresse par défaut");
    EXPECT_EQ(field("Adresse du serveur")->text(), "http://127.0.0.1:1234/v1");
    // One request for each of the two services opened: neither the typing, the refused address nor
    // the return to the default has sent another.
    EXPECT_EQ(server.requestedPaths(), QStringList({"/api/tags", "/v1/models"}));
    EXPECT_EQ(keyring.accessCount, 0);
}

TEST_F(AISettingsViewTest, TakesAKeyTestsATypedModelAndForgetsTheKey)
{
    server.answerJSON("/v1/chat/completions", 200, json(R"({"choices": [{"message": {"content": "OK"}}]})"));
    pick("Service", "Mistral");
    replaceText(field("Clé API"), "  ");
    EXPECT_FALSE(button("Connecter")->isEnabled());
    replaceText(field("Clé API"), "secret");
    EXPECT_FALSE(field("Clé API")->displayText().contains("secret"));
    click(view.get(), "Options avancées");
    click(view.get(), "Saisir le modèle manuellement");
    // The line break submits the name, as no button is clicked afterwards, and does not become
    // part of it: the request asks for `mon modèle`.
    replaceText(field("Nom du modèle"), "mon modèle\n");
    EXPECT_TRUE(shows("Connexion vérifiée. Votre modèle est prêt."));
    EXPECT_EQ(JSON::parse(server.requests().last().body)["model"], "mon modèle");

    pick("Service", "OpenAI");
    // A key typed for one service must not show up under another, whereas the model typed for
    // Mistral is back when Mistral is.
    EXPECT_EQ(field("Clé API")->text(), "");
    pick("Service", "Mistral");
    EXPECT_EQ(find<ChoicePicker>(view.get(), "Modèle")->shownText(), "mon modèle");
    click(view.get(), "Supprimer la clé enregistrée");
    EXPECT_TRUE(shows("Clé supprimée du Trousseau."));
    EXPECT_EQ(secret("mistral:https://api.mistral.ai/v1"), "");
}

TEST_F(AISettingsViewTest, StaysUsableWhileAServerIsSilentAndHangsUpWhenClosed)
{
    hold("/v1/models");
    pick("Service", "LM Studio");
    LoopbackServer::Reply silent = heldRequest();
    // The text goes to the preferences while the request is still unanswered: waiting for a server
    // does not block the rest of the window.
    replaceText(find<PlainTextEdit>(view.get()), "6e\nîlots");
    EXPECT_EQ(preferences->value("ai.teacherProfile").toString(), "6e\nîlots");
    click(view.get(), "Annuler");
    // The connection is watched from the server's side, which shows that the request itself has
    // ended and not just its display.
    EXPECT_TRUE(waitUntil([&] { return !silent.isOpen(); }));

    click(view.get(), "Connecter");
    silent = heldRequest();
    view->close();
    EXPECT_TRUE(waitUntil([&] { return !silent.isOpen(); }));

    // Showing the window again starts a new attempt without a click. This one is ended by
    // destroying the window and `ai`, not by closing.
    activate(view.get());
    silent = heldRequest();
    view.reset();
    ai.reset();
    EXPECT_TRUE(waitUntil([&] { return !silent.isOpen(); }));
}

TEST_F(AISettingsViewTest, SignsInToTwoChatGPTAccountsAndOutOfOne)
{
    pick("Service", "ChatGPT");
    click(view.get(), "Continuer avec ChatGPT");
    EXPECT_TRUE(shows("ChatGPT est prêt. Votre abonnement est utilisé."));
    EXPECT_TRUE(shows("claire@college.example"));
    EXPECT_EQ(find<ChoicePicker>(view.get(), "Modèle")->shownText(), "GPT A");
    click(view.get(), "Gérer l’utilisation");
    EXPECT_EQ(service.openedPages.last(), QUrl("https://chatgpt.com/settings/usage"));

    // The second account signs in without the scope for the subscription, so it is added but has
    // no models to offer until it is authorised.
    service.subject = "paul";
    service.scope = "openid";
    click(view.get(), "Autre compte");
    EXPECT_TRUE(shows("Autorisation de l’abonnement nécessaire"));
    EXPECT_TRUE(button("Autoriser mon abonnement")->isEnabled());
    EXPECT_FALSE(offers("Modèle"));

    pick("Compte", "claire@college.example · 000001");
    EXPECT_TRUE(shows("ChatGPT est prêt. Votre abonnement est utilisé."));
    click(view.get(), "Se déconnecter");
    EXPECT_TRUE(shows("Compte ChatGPT déconnecté."));
    EXPECT_FALSE(offers("Gérer l’utilisation"));
    // Signing out revokes the token of the account picked, and the second account's is left alone.
    EXPECT_EQ(service.revokedTokens, QStringList{"refresh-1"});
}

TEST_F(AISettingsViewTest, WaitsForTheBrowserWhileMinimisedButNotOnceClosed)
{
    // Nobody answers in the browser, so the sign-in stays pending until something ends it.
    service.teacherAnswers = false;
    pick("Service", "ChatGPT");
    click(view.get(), "Continuer avec ChatGPT");
    await("the browser", [this] { return !service.openedPages.isEmpty(); });
    EXPECT_FALSE(button("Service")->isEnabled());
    view->showMinimized();
    // Minimising takes effect only when the window system has acted, so the check that the sign-in
    // goes on has to wait for it.
    await("the window to go", [this] { return !view->windowHandle()->isExposed(); });
    EXPECT_TRUE(ai->accounts.busy());
    view->close();
    EXPECT_TRUE(waitUntil([this] { return !ai->chatgpt.signingIn(); }));
}

TEST_F(AISettingsViewTest, ClosingOrQuittingDuringASignInThroughAToolEndsTheTool)
{
    // A sign-in that waits for the browser, and ignores the request to end.
    const StandInTool claude("claude", R"([ "$2" = login ] && { trap '' TERM; hang; }
                                         say '{"loggedIn":false}')");
    // The order matters: closing leaves a window that the second pass can show again, while the
    // other interruption destroys it and has to come last.
    const std::function<void()> interruptions[] = {
        [this] { view->close(); },
        [this] {
            view.reset();
            ai.reset();
        },
    };
    for (const auto &interrupt : interruptions) {
        activate(view.get());
        pick("Service", "Claude (via Claude Code)");
        press(Qt::Key_Return);
        claude.awaitHanging();
        // Removes the mark of this pass, or `awaitHanging` would find it in the next one before
        // the new run has got that far.
        QFile::remove(claude.path() + ".notes/.hanging");
        const StandInTool::Run login = claude.runs().last();
        // Stops the test here if the last run is another one, since waiting for its end would
        // prove nothing about the sign-in.
        ASSERT_TRUE(login.arguments.contains("login"));
        interrupt();
        // As the script ignores the request to end, this returns only if the tool is ended by
        // force.
        login.awaitEnd();
    }
}

TEST_F(AISettingsViewTest, ConnectsTheCommandLineTools)
{
    const StandInTool claude = installClaude();
    const StandInTool grok = installGrok();
    // No tool is installed for this service, so the window offers the installer and the attempt to
    // connect explains what is needed.
    pick("Service", "Gemini / Antigravity");
    EXPECT_TRUE(offers("Installer Antigravity CLI"));
    click(view.get(), "Continuer avec Google");
    EXPECT_TRUE(shows("Installez Antigravity CLI, puis réessayez."));

    pick("Service", "Claude (via Claude Code)");
    EXPECT_FALSE(offers("Installer Claude Code"));
    // No click comes before this: Return alone starts the connection once the service is picked.
    press(Qt::Key_Return);
    EXPECT_TRUE(shows("claire@college.example"));
    pick("Modèle", "Opus");
    EXPECT_EQ(ai->settings.configuration().model, "opus");

    pick("Service", "Grok");
    click(view.get(), "Continuer avec Grok");
    EXPECT_TRUE(shows("Grok Build"));
    click(view.get(), "Retirer ce compte de l’application");
    EXPECT_TRUE(offers("Continuer avec Grok"));
    EXPECT_FALSE(offers("Modèle"));
    // Qt passes the focus on when the widget that has it is hidden. It must not land in the text
    // field, where the next keys would change the text.
    EXPECT_FALSE(find<PlainTextEdit>(view.get())->hasFocus());
}

TEST_F(AISettingsViewTest, CutsATeachingContextThatIsTooLong)
{
    auto *context = find<PlainTextEdit>(view.get(), "Mon contexte d’enseignement");
    // 1200 times 4 characters make 4800, of which 4000 are kept. Pasting brings them in one go,
    // and what is shown must equal what is stored.
    QGuiApplication::clipboard()->setText(QString("mot ").repeated(1200));
    click(context);
    press(Qt::CTRL | Qt::Key_V);
    EXPECT_EQ(context->text().size(), 4000);
    EXPECT_EQ(ai->settings.teacherProfile(), context->text());
}
