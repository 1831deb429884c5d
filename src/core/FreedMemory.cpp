#include "core/FreedMemory.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace std::chrono_literals;

namespace {

/// Longer than the pauses after which a document is saved and the card behind a sheet is drawn again, which free
/// their copies too.
constexpr auto quiet = 1500ms;
/// While the typing goes on, about as often as a document is saved: the allocator would otherwise keep many copies.
constexpr auto deadline = 4500ms;

class Release : public QObject
{
public:
    explicit Release(QObject *parent)
        : QObject(parent)
    {
        for (QTimer *timer : {&m_quiet, &m_deadline}) {
            timer->setSingleShot(true);
            timer->callOnTimeout(this, &Release::giveBack);
        }
        m_quiet.setInterval(quiet);
        m_deadline.setInterval(deadline);
        m_thread.setMaxThreadCount(1);
    }

    void ask()
    {
        m_quiet.start();
        if (!m_deadline.isActive())
            m_deadline.start();
    }

private:
    void giveBack()
    {
        m_quiet.stop();
        m_deadline.stop();
#ifdef __GLIBC__
        // Going through the free space takes a few milliseconds after many copies of a long text: not the keys' time.
        // Each time runs, after the one before it, which may have started before the last copies were freed.
        m_thread.start([] {
            // It also goes through the free space between the blocks in use, which freeing alone never gives back.
            malloc_trim(0);
        });
#endif
    }

    QTimer m_quiet;
    QTimer m_deadline;
    QThreadPool m_thread;
};

}

void FreedMemory::giveBackAfterPause()
{
    static QPointer<Release> release;
    if (!release) {
        if (!QCoreApplication::instance())
            return;
        release = new Release(QCoreApplication::instance());
    }
    release->ask();
}
