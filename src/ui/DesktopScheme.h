#pragma once

#include "ui/Theme.h"

#include <QDBusVariant>
#include <QObject>

/// The desktop's choice of light or dark, as its settings portal tells it. Silent where there is no portal.
class DesktopScheme : public QObject
{
    Q_OBJECT

public:
    explicit DesktopScheme(QObject *parent);

signals:
    /// Once when the portal first answers, then at every change.
    void changed(Theme::Scheme scheme);

private slots:
    void takeSetting(const QString &group, const QString &key, const QDBusVariant &value);
    void takeScheme(const QDBusVariant &value);
};
