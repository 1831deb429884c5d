#include "app/TerminationSignals.h"

#include <sys/eventfd.h>

#include <cerrno>
#include <csignal>

namespace {

/// A signal handler can reach nothing but a global, and may do little more than write to it.
int wakeUpDescriptor = -1;

void wakeUp(int)
{
    const int interruptedError = errno;
    eventfd_write(wakeUpDescriptor, 1);
    errno = interruptedError;
}

}

TerminationSignals::TerminationSignals()
    : m_notifier(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK), QSocketNotifier::Read)
{
    wakeUpDescriptor = int(m_notifier.socket());
    connect(&m_notifier, &QSocketNotifier::activated, this, [this] {
        m_notifier.setEnabled(false);
        emit received();
    });
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        // Whoever started us under nohup, or in the background, wants that signal to stay ignored.
        if (std::signal(number, wakeUp) == SIG_IGN)
            std::signal(number, SIG_IGN);
    }
}
