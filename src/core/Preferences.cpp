/*
 * Keeps settings in an INI file through `QSettings`. Each real change is synced first and
 * announced by `changed` after, while a call that would change nothing does neither.
 */
#include "core/Preferences.h"

#include <QStandardPaths>

QString Preferences::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Trevalune/Trevalune.conf";
}

Preferences::Preferences(const QString &path, QObject *parent)
    : ChangeNotifier(parent)
    , m_settings(path, QSettings::IniFormat)
{
}

QVariant Preferences::value(const QString &key, const QVariant &fallback) const
{
    return m_settings.value(key, fallback);
}

void Preferences::setValue(const QString &key, const QVariant &value)
{
    // Without this, writing back the same value from a listener of `changed` would announce it
    // again.
    if (m_settings.value(key) == value)
        return;
    m_settings.setValue(key, value);
    m_settings.sync();
    emit changed();
}

void Preferences::remove(const QString &key)
{
    if (!m_settings.contains(key))
        return;
    m_settings.remove(key);
    m_settings.sync();
    emit changed();
}

Binding<QString> Preferences::text(const QString &key)
{
    // Both functions hold a bare pointer to this object, which must still exist when they run.
    return {[this, key] { return value(key).toString(); }, [this, key](const QString &text) { setValue(key, text); },
            this};
}
