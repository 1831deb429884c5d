#include "FuzzInput.h"
#include "platform/OAuthLoopback.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>

#include <cstdlib>

using namespace std::chrono_literals;

namespace {

/// Runs the event loop until `done`, for at most a few seconds: the fuzzer's own time limit catches the rest.
template <typename Condition>
void runUntil(Condition done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    return 0;
}

/// The bytes are one request, sent to a real receiver through a loopback socket in two writes; the first byte
/// tells where the first write ends. A callback that the receiver accepts is always on its own origin.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const FuzzInput::Choice input = FuzzInput::chosen(data, size, 256);
    const qsizetype split = input.bytes.size() * qsizetype(input.kind) / 255;

    OAuthLoopback receiver(OAuthLoopback::Timeouts{10min, 10min});
    const QUrl redirect = receiver.start();
    std::optional<QUrl> callback;
    auto waiting = [](OAuthLoopback &receiver, std::optional<QUrl> &callback) -> QCoro::Task<> {
        try {
            callback = co_await receiver.waitForCallback();
        } catch (const std::exception &) {
        }
    }(receiver, callback);

    QTcpSocket browser;
    browser.connectToHost(redirect.host(), quint16(redirect.port()));
    runUntil([&] { return browser.state() == QTcpSocket::ConnectedState; });
    for (const QByteArray &piece : {input.bytes.first(split), input.bytes.sliced(split)}) {
        browser.write(piece);
        runUntil([&] { return browser.bytesToWrite() == 0 || browser.state() != QTcpSocket::ConnectedState; });
    }
    // Hanging up makes the receiver give up on a request that never ends.
    browser.disconnectFromHost();
    runUntil([&] { return browser.state() == QTcpSocket::UnconnectedState; });
    receiver.stop();
    runUntil([&] { return waiting.isReady(); });

    if (callback
        && (callback->scheme() != "http" || callback->host() != redirect.host() || callback->port() != redirect.port()
            || callback->path() != redirect.path()))
        std::abort();
    return 0;
}
