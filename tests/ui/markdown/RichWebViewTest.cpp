/*
 * Drives widgets that are really shown, and checks the values they report, the state of their page
 * through scripts, and the links they open. Tests of the web view call show, which returns once a
 * content height is known, then wait for the page to catch up with later changes. Variables set on
 * the page's window last until a reload, which tells an updated page from a new one.
 */
#include "ui/markdown/RichWebView.h"

#include "PageScript.h"
#include "Pixels.h"
#include "support/Drive.h"
#include "support/Testing.h"
#include "ui/markdown/MarkdownPreview.h"

#include <QDesktopServices>
#include <QTcpServer>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

using Kind = RichWebView::Kind;

/// Takes the place of the teacher's browser.
class Browser : public QObject
{
    Q_OBJECT

public:
    // The handler is global to the application, so it is removed before this object goes; only
    // https links arrive here.
    Browser() { QDesktopServices::setUrlHandler("https", this, "open"); }
    ~Browser() override { QDesktopServices::unsetUrlHandler("https"); }

    Q_INVOKABLE void open(const QUrl &url) { opened.append(url.toString()); }

    QStringList opened;
};

void show(RichWebView &view, const QString &body)
{
    view.setBody(body);
    view.resize(400, 300);
    Drive::activate(&view);
    Drive::await("a page", [&] { return view.contentHeight().has_value(); });
}

}

TEST(RichWebView, ReloadsOnlyForTheTypesetterOrAnotherPresentation)
{
    RichWebView view(Kind::Sized, {.fontSize = 14.5});
    show(view, "<div style='height:123px'></div>");
    EXPECT_EQ(view.contentHeight(), 123);
    EXPECT_FALSE(evaluate(view, "window.mark=1; 'katex' in window").toBool());

    // Quotes, a backslash, a newline and U+2028 could each break or change a body pasted unescaped
    // into a script string.
    const QString awkward = "\"a\" \\n\n'b' \u2028 é";
    view.setBody(awkward);
    EXPECT_EQ(evaluate(view, "window.mark && content.textContent"), awkward);

    view.setBody("$x$");
    awaitTrue(view, "!window.mark && !!document.querySelector('.katex')");

    // 30.9 must come out as 30px: the fraction is dropped, not rounded. The body follows at once,
    // so it must survive the reload.
    view.setPresentation({.fontSize = 30.9, .padding = 5});
    view.setBody("tard");
    awaitTrue(view, "content.textContent == 'tard' && getComputedStyle(content).fontSize == '30px'");
}

TEST(RichWebView, GoesStraightToTheLastOfBodiesGivenFasterThanItTypesets)
{
    RichWebView view(Kind::Sized, {});
    show(view, "$a$");
    // Wraps the page's own function to log what it is given. evaluate returns once this is in
    // place, before the next bodies are set.
    evaluate(
        view,
        "window.given = []; const typeset = setContent; setContent = html => { given.push(html); typeset(html); }");

    // Keys typed while a long text is being typeset: each would take as long as the first.
    for (const QString body : {"$b$", "$c$", "$d$"})
        view.setBody(body);
    awaitTrue(view, "content.textContent.includes('d')");
    // $b$ starts at once, $c$ is replaced while it waits, and $d$ runs next.
    EXPECT_EQ(evaluate(view, "given.join(' ')").toString(), QString("$b$ $d$"));
}

TEST(RichWebView, NeverTakesTheEmptyPageForItsContent)
{
    // A view being resized lays its page out again and again while the content is on its way: none of these
    // layouts of the empty page may be taken for the content's height.
    // The resizing starts once the window is on screen: on a busy machine, a window manager flooded with resizes
    // may take longer to show a window than any test waits.
    for (int round = 0; round < 20; ++round) {
        RichWebView view(Kind::Sized, {});
        QList<std::optional<int>> heights;
        // Connected before the window is shown, so that even the earliest height reported is
        // recorded.
        QObject::connect(&view, &RichWebView::contentHeightChanged, [&] { heights.append(view.contentHeight()); });
        view.resize(400, 300);
        Drive::activate(&view);
        QTimer resizing;
        int width = 400;
        resizing.callOnTimeout([&] { view.resize(width ^= 1, 300); });
        resizing.start(1);
        show(view, "<div style='height:123px'></div>");
        // The first height is the one to check: a wrong one could be followed by 123 and go
        // unseen.
        EXPECT_EQ(heights.first(), 123) << "round " << round;
    }
}

TEST(RichWebView, RevealsAnAnchorOnceAndAgainAfterAReload)
{
    RichWebView view(Kind::Page, {});
    view.setAnchor("fin");
    show(view, "<p style='height:2000px'></p><details id='d'><p id='fin'>fin</p></details>");
    awaitTrue(view, "d.open && scrollY > 1000");

    // Closed by hand, so that it would open again if setting the same anchor revealed it a second
    // time.
    evaluate(view, "d.open = false");
    view.setAnchor("fin");
    EXPECT_FALSE(evaluate(view, "d.open").toBool());
    view.setPresentation({.extraScript = "window.reloaded = true"});
    // On the old page reloaded is undeclared, so reading it throws and counts as false.
    awaitTrue(view, "reloaded && d.open");
}

TEST(RichWebView, RoutesLinksAndNeverLeavesItsPage)
{
    const Browser browser;
    QStringList asked;
    RichWebView view(Kind::Page, {.extraStyle = "a{display:block;height:50px;background:red}"});
    // True keeps the link in the application; false sends it to the browser.
    view.setOnNavigate([&](const QUrl &url) {
        asked.append(url.toString());
        return url.host() == "ours.example";
    });
    show(view, "<a href='https://ours.example/'></a><a href='https://theirs.example/'></a><a href='#fin'></a>"
               "<p style='height:2000px'></p><p id='fin'>fin</p>");
    Drive::await("the links", [&] { return !areaIn(&view, Qt::red).isEmpty(); });
    for (int link = 0; link < 3; ++link) {
        Drive::click(&view, QPoint(100, 25 + 50 * link));
        if (link < 2)
            Drive::await("a link", [&] { return asked.size() == link + 1; });
    }
    // The third click only scrolls; fin is still found, so the page was not left.
    awaitTrue(view, "scrollY > 1000 && !!fin");
    EXPECT_EQ(browser.opened, QStringList{"https://theirs.example/"});
}

TEST(RichWebView, LoadsNothingFromTheNetwork)
{
    // A port that listens would take a connection, so the image's error can't come from a closed
    // one.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    RichWebView view(Kind::Page, {});
    show(view, QString("<img src='http://127.0.0.1:%1/' onerror='window.refused=true'>").arg(server.serverPort()));
    awaitTrue(view, "window.refused");
    EXPECT_FALSE(server.hasPendingConnections());
    EXPECT_TRUE(view.findChild<QWebEngineView *>()->page()->profile()->isOffTheRecord());
}

TEST(NativePreview, OpensTheLinkThatIsClicked)
{
    const Browser browser;
    MarkdownPreview preview(14, {});
    preview.setText("[le site](https://example.org/a) et du texte ordinaire");
    preview.resize(400, 100);
    Drive::activate(&preview);
    // Plain text is clicked first: a single entry in the list then proves that it opened nothing.
    Drive::click(&preview, QPoint(120, 8));
    Drive::click(&preview, QPoint(15, 8));
    EXPECT_EQ(browser.opened, QStringList{"https://example.org/a"});
}

#include "RichWebViewTest.moc"
