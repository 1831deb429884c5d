#pragma once

#include <QSocketNotifier>

/// Turns SIGTERM, SIGINT and SIGHUP into an event of the main loop, where there is time to save.
/// A process has one at most.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    TerminationSignals();

signals:
    void received();

private:
    QSocketNotifier m_notifier;
};
