#pragma once

#include "platform/ChildProcess.h"
#include "support/ScopedVariable.h"
#include "support/ScratchFolder.h"

/// A session bus of this process's own, on which nothing starts by itself: no keyring, and no prompt to unlock one.
/// A process joins one session bus for its whole life, so a program has one of these at most.
class PrivateDesktop
{
public:
    PrivateDesktop();

    /// The keyring, then the bus, must be done with the folder before the folder goes.
    ~PrivateDesktop();

    /// Starts a real keyring, unlocked.
    void startKeyring();

    static void lockKeyring();

    /// Unlocked ones, under the attributes with which the keyring layer files a secret.
    [[nodiscard]] static qsizetype itemCount(const QString &service, const QString &account);

private:
    [[nodiscard]] QString address() const { return "unix:path=" + m_folder.path("bus"); }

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

/// The files under the home folder that hold the text.
[[nodiscard]] QStringList filesHolding(const QByteArray &text);
