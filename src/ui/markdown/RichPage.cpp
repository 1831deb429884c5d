/*
 * Runs the web page behind rich text and turns its messages into signals. open() loads a numbered
 * document; the first message with that number emits ready(), the later ones heightReported().
 * Functions of the page can be called from ready() on. Clicked links and requests for new windows
 * go through divert(), which asks the owner's handler first and then the desktop.
 */
#include "ui/markdown/RichPage.h"

#include "core/JSON.h"

#include <QDesktopServices>
#include <QWebChannel>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineUrlRequestInterceptor>

namespace {

/// All that the page's script can reach of the application.
class SizeHandler : public QObject
{
    Q_OBJECT

public:
    SizeHandler(std::function<void(int, int)> receive, QObject *parent)
        : QObject(parent)
        , m_receive(std::move(receive))
    {
    }

    Q_INVOKABLE void postMessage(int load, int height) { m_receive(load, height); }

private:
    std::function<void(int, int)> m_receive;
};

class NetworkBlocker : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &request) override
    {
        // The document itself arrives as a data: address, as setHtml() loads it that way. Anything
        // else it refers to is refused, qrc: included, so scripts and styles have to be inline.
        request.block(request.requestUrl().scheme() != "data");
    }
};

}

RichPage::RichPage(QObject *parent)
    : QWebEnginePage(parent)
{
    setBackgroundColor(Qt::transparent);
    setUrlRequestInterceptor(new NetworkBlocker(this));

    auto *channel = new QWebChannel(this);
    channel->registerObject("size", new SizeHandler(std::bind_front(&RichPage::receiveHeight, this), channel));
    setWebChannel(channel);

    connect(this, &RichPage::newWindowRequested, this,
            [this](const QWebEngineNewWindowRequest &request) { (void)divert(request.requestedUrl()); });
    connect(this, &RichPage::renderProcessTerminated, this, [this] {
        // The next message of a new load must count as its first again.
        m_ready = false;
        emit failed();
    });
}

void RichPage::open(const RichPageTemplate::Presentation &presentation, RichPageTemplate::Math math)
{
    // Cleared before the load, so that nobody calls into a page whose script is not there yet.
    m_ready = false;
    setHtml(RichPageTemplate::html(presentation, math, ++m_load), QUrl("about:blank"));
}

void RichPage::call(const QString &function, const JSONArray &arguments)
{
    // The spread turns the array into separate arguments: scrollTo with [0,40] runs as
    // scrollTo(...[0,40]).
    runJavaScript(function + "(..." + JSON::compact(arguments) + ')');
}

void RichPage::setOnNavigate(std::function<bool(const QUrl &)> handler)
{
    m_onNavigate = std::move(handler);
}

bool RichPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool)
{
    // A diverted link must not be followed here as well, hence the negation.
    if (type == NavigationTypeLinkClicked)
        return !divert(url);
    return url.scheme() == "data" || url.scheme() == "about";
}

void RichPage::receiveHeight(int load, int height)
{
    // A late message of the replaced page would otherwise pass for the new one's sign of life.
    if (load != m_load)
        return;
    // The first message proves that the script runs and that the channel is open. The page measures itself only
    // once it has been given content, so that no height of the empty page is taken for the content's.
    if (std::exchange(m_ready, true))
        emit heightReported(height);
    else
        emit ready();
}

bool RichPage::divert(const QUrl &link)
{
    if (m_onNavigate && m_onNavigate(link))
        return true;
    // With about:blank as the base, a link such as #part resolves to about:blank#part, which the
    // page follows itself.
    if (link.scheme() == "about")
        return false;
    QDesktopServices::openUrl(link);
    return true;
}

#include "RichPage.moc"
