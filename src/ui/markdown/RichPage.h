#pragma once

#include "ui/markdown/RichPageTemplate.h"

#include <QWebEnginePage>

/// A web page of our template, off the record and cut off from the network. It never leaves its document.
/// `WebEngine::start()` comes first.
class RichPage : public QWebEnginePage
{
    Q_OBJECT

public:
    explicit RichPage(QObject *parent);

    /// Loads the template, with no content yet.
    void open(const RichPageTemplate::Presentation &presentation, RichPageTemplate::Math math);
    [[nodiscard]] bool isReady() const { return m_ready; }

    /// Calls a function of the page's script.
    void call(const QString &function, const JSONArray &arguments);

    /// A link for which `handler` returns true is neither followed nor handed to the browser.
    void setOnNavigate(std::function<bool(const QUrl &)> handler);

signals:
    void ready();
    /// The height of the content, whenever it changes, from the first content given to the page on.
    void heightReported(int height);
    /// The process that ran the page is gone.
    void failed();

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}

private:
    void receiveHeight(int load, int height);
    [[nodiscard]] bool divert(const QUrl &link);

    std::function<bool(const QUrl &)> m_onNavigate;
    int m_load = 0; ///< Counts the loads, to tell the messages of a page that is being replaced.
    bool m_ready = false;
};
