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
/// their copies too. Not while the typing goes on: each key would take back at once, page by page, what was given
/// back, about 20 ms on 10 MB, whereas the allocator reuses it for the next copies, of the same size.
constexpr auto quiet = 1500ms;

class Release : public QObject
{
public:
    explicit Release(QObject *parent)
        : QObject(parent)
    {
        m_quiet.setSingleShot(true);
        m_quiet.setInterval(quiet);
        m_quiet.callOnTimeout(this, &Release::giveBack);
        m_thread.setMaxThreadCount(1);
    }

    void ask() { m_quiet.start(); }

private:
    void giveBack()
    {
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
