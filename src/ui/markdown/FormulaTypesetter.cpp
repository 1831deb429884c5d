/*
 * Serves one typesetting job at a time through a single web view and hands each picture to the
 * widgets waiting for it. A request is answered from the cache or queued; `startNext` picks a job,
 * the view reports to `finish`, and `answer` calls the receivers and schedules the next round. The
 * queue, the view and the count of failures are shared by these steps.
 */
#include "ui/markdown/FormulaTypesetter.h"

#include "ui/markdown/TypesettingView.h"
#include "ui/markdown/WebEngine.h"

#include <QCoreApplication>

using namespace std::chrono_literals;

namespace {

constexpr qsizetype cacheBytes = 32'000'000;
/// After that many, the engine is left alone for good.
constexpr int toleratedFailures = 3;
/// Starting the engine holds up the event loop, so the window gets to paint first.
constexpr auto startDelay = 100ms;

}

FormulaTypesetter &FormulaTypesetter::shared()
{
    // The application object becomes the parent, so it has to exist before the first call.
    static auto *typesetter = new FormulaTypesetter(QCoreApplication::instance());
    return *typesetter;
}

FormulaTypesetter::FormulaTypesetter(QObject *parent)
    : QObject(parent)
    , m_pictures(cacheBytes)
{
}

QImage FormulaTypesetter::cached(const TypesettingJob &job) const
{
    // A job limited to some rows is never looked up, just as `finish` never stores one.
    const QImage *picture = job.rows ? nullptr : m_pictures.object(job);
    return picture ? *picture : QImage();
}

void FormulaTypesetter::request(const TypesettingJob &job, const QWidget *client, Receiver receive)
{
    m_requests.removeIf([client](const Request &request) { return request.client == client; });
    if (const QImage picture = cached(job); !picture.isNull()) {
        receive(picture);
        return;
    }
    m_requests.append({job, client, std::move(receive)});
    // Several of these timers may be pending at once: `startNext` returns when the queue is empty
    // or the view is busy.
    QTimer::singleShot(m_view ? 0ms : startDelay, this, &FormulaTypesetter::startNext);
}

void FormulaTypesetter::startNext()
{
    m_requests.removeIf([](const Request &request) { return !request.client; });
    if (m_requests.isEmpty() || (m_view && m_view->job()))
        return;
    const auto inSight = std::ranges::find_if(
        m_requests, [](const Request &request) { return !request.client->visibleRegion().isEmpty(); });
    // A copy, because `answer` removes the request that it comes from.
    const TypesettingJob job = (inSight != m_requests.end() ? *inSight : m_requests.first()).job;
    // After three failures in a row no job reaches `finish` again, so the count stays and each
    // request gets a null picture.
    if (m_failuresInARow >= toleratedFailures) {
        answer(job, {});
        return;
    }
    if (!m_view) {
        WebEngine::start();
        m_view = new TypesettingView;
        connect(m_view, &TypesettingView::finished, this, &FormulaTypesetter::finish);
        // The last routine added runs first, so the view goes before the engine shuts down.
        qAddPostRoutine([] { delete std::exchange(shared().m_view, nullptr); });
    }
    m_view->typeset(job);
}

void FormulaTypesetter::finish(const TypesettingJob &job, const QImage &picture)
{
    if (picture.isNull()) {
        ++m_failuresInARow;
        // The view is still emitting `finished`, so it is deleted later; the next job makes a new
        // one.
        std::exchange(m_view, nullptr)->deleteLater();
    } else {
        m_failuresInARow = 0;
        // A picture of some rows would be taken for the whole.
        if (!job.rows)
            m_pictures.insert(job, new QImage(picture), picture.sizeInBytes());
        emit pictureMade();
    }
    answer(job, picture);
}

void FormulaTypesetter::answer(const TypesettingJob &job, const QImage &picture)
{
    const auto isAnswered = [&job](const Request &request) { return request.job == job; };
    const QList<Request> requests = m_requests;
    // Taken off the queue before the receivers run, as a receiver may call `request` and change
    // the queue. The loop goes over a copy, and checks each client again in case an earlier
    // receiver destroyed it.
    m_requests.removeIf(isAnswered);
    for (const Request &request : requests) {
        if (request.client && isAnswered(request))
            request.receive(picture);
    }
    QTimer::singleShot(0, this, &FormulaTypesetter::startNext);
}
