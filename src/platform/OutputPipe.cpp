/*
 * Opens a pipe and reports, through the event loop, the bytes that reach its read end and then its
 * end.
 */
#include "platform/OutputPipe.h"

#include "core/UserError.h"

#include <fcntl.h>
#include <unistd.h>

OutputPipe::OutputPipe()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throw UserError("Trop de fichiers sont ouverts pour lancer un outil.");
    m_readEnd = ends[0];
    m_writeEnd = ends[1];
    ::fcntl(m_readEnd, F_SETFL, O_NONBLOCK);
    m_notifier.setSocket(m_readEnd);
    m_notifier.setEnabled(true);
    connect(&m_notifier, &QSocketNotifier::activated, this, &OutputPipe::drain);
}

OutputPipe::~OutputPipe()
{
    m_notifier.setEnabled(false);
    ::close(m_readEnd);
    closeWriteEnd();
}

void OutputPipe::closeWriteEnd()
{
    // The stored -1 makes a second call harmless; the old number may by then belong to another
    // file.
    if (m_writeEnd >= 0)
        ::close(std::exchange(m_writeEnd, -1));
}

void OutputPipe::drain()
{
    // A buffer as large as the pipe's capacity lets one read take all that is waiting.
    QByteArray bytes(::fcntl(m_readEnd, F_GETPIPE_SZ), Qt::Uninitialized);
    const ssize_t count = ::read(m_readEnd, bytes.data(), bytes.size());
    if (count > 0) {
        emit received(bytes.first(count));
    } else if (count == 0) {
        // A pipe at its end stays readable, so the notifier would otherwise fire endlessly.
        m_notifier.setEnabled(false);
        emit ended();
    }
}
