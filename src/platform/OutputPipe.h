#pragma once

#include <QSocketNotifier>

/// A pipe that a child writes to. Unlike `QProcess`'s own, it tells when a child that goes on running closes it.
class OutputPipe : public QObject
{
    Q_OBJECT

public:
    /// Throws a `UserError` when the system has no pipe to give.
    OutputPipe();
    ~OutputPipe() override;

    [[nodiscard]] int writeEnd() const { return m_writeEnd; }

    /// To be called once the child has its own copy.
    void closeWriteEnd();

    /// Delivers what the pipe holds now.
    void drain();

signals:
    void received(const QByteArray &bytes);
    void ended();

private:
    QSocketNotifier m_notifier{QSocketNotifier::Read};
    int m_readEnd;
    int m_writeEnd;
};
