#include "ai/clients/CredentialStore.h"

#include "ClientTesting.h"
#include "ai/accounts/AIServices.h"
#include "ai/accounts/AISetupModel.h"
#include "core/Files.h"
#include "platform/ChildProcess.h"
#include "platform/Keyring.h"
#include "support/LoopbackServer.h"
#include "support/ScratchFolder.h"

#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDirIterator>

namespace {

QDBusMessage call(const QString &path, const QString &interface, const QString &method, const QVariantList &arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall("org.freedesktop.secrets", path, interface, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message);
}

/// A session bus of this process's own, on which nothing starts by itself: no keyring, and no prompt to unlock one.
class PrivateDesktop
{
public:
    PrivateDesktop()
    {
        const QString configuration =
            m_folder.write("bus.conf", "<busconfig><type>session</type><listen>" + address().toUtf8() + R"(</listen>
            <policy context="default"><allow own="*"/><allow send_destination="*"/><allow receive_sender="*"/></policy>
            </busconfig>)");
        m_bus = start("dbus-daemon", {"--nofork", "--print-address", "--config-file=" + configuration});
        runUntil([this] { return m_bus->canReadLine(); });
    }

    /// The keyring, then the bus, must be done with the folder before the folder goes.
    ~PrivateDesktop()
    {
        for (ChildProcess *process : {m_keyring.get(), m_bus.get()}) {
            if (process) {
                process->stop();
                process->waitForFinished();
            }
        }
    }

    void startKeyring()
    {
        m_keyring = start("gnome-keyring-daemon", {"--foreground", "--unlock", "--components=secrets"});
        m_keyring->write("password");
        m_keyring->closeWriteChannel();
        runUntil([] {
            const QDBusReply<QVariant> isLocked = call(loginCollection, "org.freedesktop.DBus.Properties", "Get",
                                                       {"org.freedesktop.Secret.Collection", "Locked"});
            return isLocked.value() == false;
        });
    }

    static void lockKeyring()
    {
        const QList<QDBusObjectPath> collections = {QDBusObjectPath(loginCollection)};
        call("/org/freedesktop/secrets", "org.freedesktop.Secret.Service", "Lock", {QVariant::fromValue(collections)});
    }

    /// Unlocked ones, under the attributes with which QtKeychain files a secret.
    static qsizetype itemCount(const QString &service, const QString &account)
    {
        using Attributes = QMap<QString, QString>;
        qDBusRegisterMetaType<Attributes>();
        const QVariant attributes = QVariant::fromValue(Attributes{{"server", service}, {"user", account}});
        const QDBusReply<QList<QDBusObjectPath>> unlocked =
            call("/org/freedesktop/secrets", "org.freedesktop.Secret.Service", "SearchItems", {attributes});
        return unlocked.value().size();
    }

private:
    static constexpr auto loginCollection = "/org/freedesktop/secrets/collection/login";

    [[nodiscard]] QString address() const { return "unix:path=" + m_folder.path("bus"); }

    static ChildProcess::Handle start(const QString &program, const QStringList &arguments)
    {
        auto process = ChildProcess::prepare({program, program, arguments, QProcessEnvironment::systemEnvironment()},
                                             "Trevalune-test-");
        process->start();
        return process;
    }

    ScratchFolder m_folder;
    ScopedVariable m_variables[6] = {{"DBUS_SESSION_BUS_ADDRESS", address()},
                                     {"XDG_RUNTIME_DIR", m_folder.path()},
                                     {"XDG_CURRENT_DESKTOP", "GNOME"},
                                     {"GNOME_KEYRING_CONTROL", m_folder.path("control")},
                                     {"DISPLAY", ""},
                                     {"WAYLAND_DISPLAY", ""}};
    ChildProcess::Handle m_bus;
    ChildProcess::Handle m_keyring;
};

QStringList filesHolding(const QByteArray &text)
{
    QStringList paths;
    for (QDirIterator files(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         files.hasNext();) {
        if (Files::read(files.next()).contains(text))
            paths.append(files.filePath());
    }
    return paths;
}

}

// One story, because a process joins one session bus for its whole life.
TEST(CredentialStore, KeepsKeysInARealKeyringAndNowhereElse)
{
    PrivateDesktop desktop;
    Keyring keyring;
    const CredentialStore store(keyring);
    const QString key = " sk-plain é 🔑 ";

    // The settings window's way, with the settings file where the application keeps it.
    Preferences preferences;
    LoopbackServer server;
    server.answer("/v1/models", 200, R"({"data":[{"id":"gpt-1"}]})");
    AIServices ai(AIEnvironment{preferences, keyring, server.session()});
    const auto requestKey = [&](AIProvider provider) {
        ai.settings.selectProvider(provider);
        return failureOf(ai.credentials.read(ai.settings.configuration()));
    };

    const QString missing = " impossible (7). Aucun trousseau n’est disponible.";
    EXPECT_TRUE(failureOf(store.read("a")).startsWith("Lecture du Trousseau" + missing));
    EXPECT_TRUE(failureOf(store.save(key, "a")).startsWith("Enregistrement dans le Trousseau" + missing));
    EXPECT_TRUE(failureOf(store.save("", "a")).startsWith("Suppression de la clé" + missing));
    EXPECT_TRUE(requestKey(AIProvider::OpenAI).startsWith("Lecture du Trousseau" + missing));
    for (const AIProvider provider : {AIProvider::Ollama, AIProvider::LMStudio, AIProvider::Compatible})
        EXPECT_EQ(requestKey(provider), "") << provider.label().toStdString();

    desktop.startKeyring();
    EXPECT_EQ(resultOf(store.read("a")), "");
    EXPECT_EQ(failureOf(store.save("", "a")), "");
    EXPECT_EQ(requestKey(AIProvider::OpenAI), "Connectez OpenAI avec votre clé API dans les réglages de l’assistant.");

    AISetupModel setup(ai);
    setup.setKey("sk-window");
    setup.connectService(AISetupModel::Method::ListModels);
    runUntil([&] { return !setup.busy(); });
    EXPECT_EQ(setup.message(), "Service connecté. Votre modèle est sélectionné.");
    EXPECT_EQ(resultOf(ai.credentials.read(ai.settings.configuration())), "sk-window");
    EXPECT_TRUE(Files::read(Preferences::defaultPath()).contains("gpt-1"));

    // Started together, the operations still take effect in order.
    const QCoro::Task<> writes[] = {store.save("first", "a"), store.save("", "a"),      store.save("second", "a"),
                                    store.save(key, "a"),     store.save("other", "b"), store.save("", "b")};
    EXPECT_EQ(resultOf(store.read("a")), key);
    EXPECT_EQ(PrivateDesktop::itemCount(CredentialStore::service, "a"), 1);
    EXPECT_EQ(resultOf(keyring.read(CredentialStore::service, "b")), std::nullopt);
    EXPECT_EQ(resultOf(keyring.read("another.service", "a")), std::nullopt);
    EXPECT_TRUE(QFile::exists(QDir::home().filePath(".local/share/keyrings/login.keyring")));
    for (const QByteArray secret : {"sk-plain", "sk-window"})
        EXPECT_EQ(filesHolding(secret), QStringList()) << secret.constData();

    PrivateDesktop::lockKeyring();
    const QString locked = "Le trousseau est verrouillé. Déverrouillez-le, puis réessayez.";
    EXPECT_EQ(failureOf(store.read("a")).section("). ", 1), locked);
    EXPECT_EQ(failureOf(store.save("new", "a")).section("). ", 1), locked);
    EXPECT_EQ(failureOf(store.save("", "a")).section("). ", 1), locked);
}
