#pragma once

#include "core/Binding.h"

#include <QSettings>

/// The teacher's settings, kept in one file. Never for secrets.
class Preferences : public ChangeNotifier
{
    Q_OBJECT

public:
    /// `$XDG_CONFIG_HOME/Trevalune/Trevalune.conf`
    [[nodiscard]] static QString defaultPath();

    explicit Preferences(const QString &path = defaultPath(), QObject *parent = nullptr);

    [[nodiscard]] QVariant value(const QString &key, const QVariant &fallback = {}) const;

    /// Writes to disk at once, so that a crash loses no setting.
    void setValue(const QString &key, const QVariant &value);

    void remove(const QString &key);

    /// The text under a key, empty while the key is absent.
    [[nodiscard]] Binding<QString> text(const QString &key);

private:
    QSettings m_settings;
};
