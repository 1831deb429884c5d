/*
 * Follows API keys through a real keyring on a private desktop, first without a keyring service,
 * then with one running, and finally with it locked. The phases build on each other and cannot be
 * reordered, since later reads rely on keys saved earlier. Keys are stored both directly and
 * through the setup model, and the files are then searched for traces of them.
 */
#include "ai/clients/CredentialStore.h"

#include "ClientTesting.h"
#include "ai/accounts/AIServices.h"
#include "ai/accounts/AISetupModel.h"
#include "core/Files.h"
#include "platform/Keyring.h"
#include "support/LoopbackServer.h"
#include "support/PrivateDesktop.h"

// One story, because a process joins one session bus for its whole life.
TEST(CredentialStore, KeepsKeysInARealKeyringAndNowhereElse)
{
    // Constructed first and destroyed last, so the keyring, the preferences and the services all
    // live inside the private desktop.
    PrivateDesktop desktop;
    Keyring keyring;
    const CredentialStore store(keyring);
    // The outer spaces, the accent and the emoji must come back unchanged, so a key may not be
    // trimmed or re-encoded on the way.
    const QString key = " sk-plain é 🔑 ";

    // The settings window's way, with the settings file where the application keeps it.
    Preferences preferences;
    LoopbackServer server;
    server.answer("/v1/models", 200, R"({"data":[{"id":"gpt-1"}]})");
    AIServices ai(AIEnvironment{preferences, keyring, server.session()});
    const auto requestKey = [&](AIProvider provider) {
        // The choice outlasts the call, and later steps work with the provider selected last.
        ai.settings.selectProvider(provider);
        return failureOf(ai.credentials.read(ai.settings.configuration()));
    };

    const QString missing = " impossible (7). Aucun trousseau n’est disponible.";
    EXPECT_TRUE(failureOf(store.read("a")).startsWith("Lecture du Trousseau" + missing));
    EXPECT_TRUE(failureOf(store.save(key, "a")).startsWith("Enregistrement dans le Trousseau" + missing));
    EXPECT_TRUE(failureOf(store.save("", "a")).startsWith("Suppression de la clé" + missing));
    EXPECT_TRUE(requestKey(AIProvider::OpenAI).startsWith("Lecture du Trousseau" + missing));
    // These providers can work without a key, so the lack of a keyring must not block them.
    for (const AIProvider provider : {AIProvider::Ollama, AIProvider::LMStudio, AIProvider::Compatible})
        EXPECT_EQ(requestKey(provider), "") << provider.label().toStdString();

    desktop.startKeyring();
    EXPECT_EQ(resultOf(store.read("a")), "");
    // Saving an empty key deletes the entry, and deleting one that does not exist succeeds.
    EXPECT_EQ(failureOf(store.save("", "a")), "");
    EXPECT_EQ(requestKey(AIProvider::OpenAI), "Connectez OpenAI avec votre clé API dans les réglages de l’assistant.");

    // OpenAI is still selected from the check above, so the window's key is stored for it.
    AISetupModel setup(ai);
    setup.setKey("sk-window");
    setup.connectService(AISetupModel::Method::ListModels);
    runUntil([&] { return !setup.busy(); });
    EXPECT_EQ(setup.message(), "Service connecté. Votre modèle est sélectionné.");
    EXPECT_EQ(resultOf(ai.credentials.read(ai.settings.configuration())), "sk-window");
    // Finding the model proves that the settings were written, which gives the later search for
    // secrets something to look through.
    EXPECT_TRUE(Files::read(Preferences::defaultPath()).contains("gpt-1"));

    // Started together, the operations still take effect in order.
    const QCoro::Task<> writes[] = {store.save("first", "a"), store.save("", "a"),      store.save("second", "a"),
                                    store.save(key, "a"),     store.save("other", "b"), store.save("", "b")};
    // None of the writes has been awaited yet. For "a" they save, delete, save and replace, so the
    // read must return the fourth value.
    EXPECT_EQ(resultOf(store.read("a")), key);
    EXPECT_EQ(PrivateDesktop::itemCount(CredentialStore::service, "a"), 1);
    EXPECT_EQ(resultOf(keyring.read(CredentialStore::service, "b")), std::nullopt);
    EXPECT_EQ(resultOf(keyring.read("another.service", "a")), std::nullopt);
    // The keys did reach a file under the home folder, so the search below cannot pass merely
    // because nothing was stored.
    EXPECT_TRUE(QFile::exists(QDir::home().filePath(".local/share/keyrings/login.keyring")));
    for (const QByteArray secret : {"sk-plain", "sk-window"})
        EXPECT_EQ(filesHolding(secret), QStringList()) << secret.constData();

    PrivateDesktop::lockKeyring();
    const QString locked = "Le trousseau est verrouillé. Déverrouillez-le, puis réessayez.";
    // Cutting at "). " drops the name of the operation and its code, leaving the advice that all
    // three share.
    EXPECT_EQ(failureOf(store.read("a")).section("). ", 1), locked);
    EXPECT_EQ(failureOf(store.save("new", "a")).section("). ", 1), locked);
    EXPECT_EQ(failureOf(store.save("", "a")).section("). ", 1), locked);
}
