/*
 * Keeps a web page in step with what its owner last asked for. The setters store the wish;
 * synchronize() compares it with m_shown, the record of what the page was given, and sends the
 * differences. The first body or sections start the load, and ready() brings synchronize() back to
 * fill the page. A reported height updates contentHeight() and also lets the next content through.
 */
#include "ui/markdown/RichWebView.h"

#include "ui/markdown/PageSections.h"
#include "ui/markdown/RichPage.h"
#include "ui/markdown/WebEngine.h"

#include <QEvent>
#include <QVBoxLayout>
#include <QWebEngineView>

using RichPageTemplate::Math;

RichWebView::RichWebView(Kind kind, Presentation presentation, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_presentation(std::move(presentation))
{
    WebEngine::start();
    auto *view = new QWebEngineView(this);
    m_page = new RichPage(view);
    view->setPage(m_page);
    view->setContextMenuPolicy(Qt::NoContextMenu);
    view->setAcceptDrops(false);
    if (kind == Kind::Sized) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        view->setEnabled(false); // which also keeps it out of the Tab order
    } else {
        setFocusProxy(view);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(view);

    connect(m_page, &RichPage::ready, this, &RichWebView::synchronize);
    connect(m_page, &RichPage::heightReported, this, [this](int height) {
        // The page may have cut the offset short while its content was shorter.
        if (m_scroll)
            m_page->call("scrollTo", {0, m_scroll});
        setContentHeight(height);
        // The first height after new content ends the wait. If two bodies came in the meantime,
        // this sends the second and the page never sees the first.
        if (m_shown && std::exchange(m_shown->typesetting, false))
            synchronize();
    });
    connect(m_page, &RichPage::failed, this, [this] {
        m_shown.reset(); // The next change tries a new load.
        setContentHeight(std::nullopt);
    });
}

void RichWebView::setBody(const QString &html)
{
    m_body = html;
    m_sections.reset();
    synchronize();
}

void RichWebView::setSections(const QStringList &html)
{
    m_sections = html;
    synchronize();
}

void RichWebView::setScroll(int offset)
{
    m_scroll = offset;
    // Before there is content no page is loaded for this; the stored offset goes out with the
    // first content.
    if (m_shown)
        synchronize();
}

void RichWebView::setPresentation(const Presentation &presentation)
{
    if (std::exchange(m_presentation, presentation) != presentation && m_shown)
        load();
}

void RichWebView::setAnchor(const std::optional<QString> &anchor)
{
    m_anchor = anchor;
    if (m_shown)
        synchronize();
}

void RichWebView::setOnNavigate(std::function<bool(const QUrl &)> handler)
{
    m_page->setOnNavigate(std::move(handler));
}

void RichWebView::changeEvent(QEvent *event)
{
    if (m_shown && event->type() == QEvent::PaletteChange)
        synchronize();
    QWidget::changeEvent(event);
}

void RichWebView::load()
{
    // A copy, so that m_presentation stays as the owner gave it and setPresentation() compares
    // like with like.
    Presentation presentation = m_presentation;
    if (m_kind == Kind::Sized)
        presentation.extraStyle.prepend(RichPageTemplate::inertStyle);
    // A fresh record forgets all that the old page had, so synchronize() sends theme, content,
    // scroll and anchor again once the page is ready.
    m_shown = Shown{neededMath()};
    m_page->open(presentation, m_shown->math);
}

void RichWebView::synchronize()
{
    // Reloads when a first formula arrives, but never to get rid of the typesetter once it is
    // there.
    if (!m_shown || (m_shown->math == Math::Without && neededMath() == Math::With))
        load();
    if (!m_page->isReady())
        return;
    // Scrolling waits for no typesetting, once there is content to scroll.
    if (m_shown->body)
        sendScroll();
    if (m_shown->typesetting)
        return;

    const JSONObject theme = RichPageTemplate::theme(palette());
    if (std::exchange(m_shown->theme, theme) != theme)
        m_page->call("setTheme", {theme});
    // The content goes first: the offset and the anchor mean nothing until the page has something
    // to scroll to.
    sendContent();
    sendScroll();
    if (m_anchor && std::exchange(m_shown->anchor, m_anchor) != m_anchor)
        m_page->call("reveal", {*m_anchor});
}

void RichWebView::sendScroll()
{
    if (std::exchange(m_shown->scroll, m_scroll) != m_scroll)
        m_page->call("scrollTo", {0, m_scroll});
}

void RichWebView::sendContent()
{
    if (!m_sections) {
        // Before the first body the record is empty, which differs even from an empty string, so
        // an empty body is sent too and the page reports its height.
        if (std::exchange(m_shown->body, m_body) != m_body) {
            m_page->call("setContent", {m_body});
            m_shown->typesetting = true;
        }
        return;
    }
    const QStringList &wanted = *m_sections;
    if (m_shown->body && m_shown->sections == wanted)
        return;
    // The patch is counted against the sections the page really holds, so m_shown->sections must
    // change together with the call.
    const SectionsPatch patch = SectionsPatch::between(m_shown->sections, wanted);
    JSONArray inserted;
    for (const QString &section : patch.inserted)
        inserted.append(section);
    m_page->call("patchContent", {double(patch.start), double(patch.removed), inserted});
    m_shown->sections = wanted;
    m_shown->body = QString(); // Given, even if empty.
    m_shown->typesetting = true;
}

void RichWebView::setContentHeight(std::optional<int> height)
{
    if (std::exchange(m_contentHeight, height) != height)
        emit contentHeightChanged();
}

Math RichWebView::neededMath() const
{
    // A dollar sign is enough, even in a price: a needless typesetter costs only time, a missing
    // one would leave formulas raw.
    const bool formulas =
        m_sections ? std::ranges::any_of(*m_sections, [](const QString &section) { return section.contains('$'); })
                   : m_body.contains('$');
    return m_kind == Kind::Page || formulas ? Math::With : Math::Without;
}
