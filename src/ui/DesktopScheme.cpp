/*
 * Asks the settings portal on the session bus for the colour scheme and listens for later changes.
 * The reply and the change signal both end in takeScheme, which unwraps the value and emits
 * changed. The question is asynchronous, so the constructor does not wait for an answer.
 */
#include "ui/DesktopScheme.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace {

constexpr auto service = "org.freedesktop.portal.Desktop";
constexpr auto path = "/org/freedesktop/portal/desktop";
constexpr auto settings = "org.freedesktop.portal.Settings";
constexpr auto appearance = "org.freedesktop.appearance";
constexpr auto colorScheme = "color-scheme";
constexpr uint prefersDark = 1;

}

DesktopScheme::DesktopScheme(QObject *parent)
    : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // The slots are matched by the names of their parameter types, which must be known by then.
    qRegisterMetaType<QDBusVariant>();
    // Subscribed before the question goes out, so a change made while the answer is under way is
    // not missed.
    bus.connect(service, path, settings, "SettingChanged", this, SLOT(takeSetting(QString, QString, QDBusVariant)));
    QDBusMessage question = QDBusMessage::createMethodCall(service, path, settings, "Read");
    question << QString(appearance) << QString(colorScheme);
    bus.callWithCallback(question, this, SLOT(takeScheme(QDBusVariant)));
}

void DesktopScheme::takeSetting(const QString &group, const QString &key, const QDBusVariant &value)
{
    // The signal reports other settings of the portal too; they are dropped here.
    if (group == appearance && key == colorScheme)
        takeScheme(value);
}

void DesktopScheme::takeScheme(const QDBusVariant &value)
{
    // The answer to "Read" comes wrapped twice.
    if (value.variant().metaType() == QMetaType::fromType<QDBusVariant>())
        return takeScheme(value.variant().value<QDBusVariant>());
    // Every value but 1 counts as light, also one that is no number, for which toUInt gives 0.
    emit changed(value.variant().toUInt() == prefersDark ? Theme::Scheme::Dark : Theme::Scheme::Light);
}
