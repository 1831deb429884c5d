#include "ui/markdown/RichWebView.h"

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
        setContentHeight(height);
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
    Presentation presentation = m_presentation;
    if (m_kind == Kind::Sized)
        presentation.extraStyle.prepend(RichPageTemplate::inertStyle);
    m_shown = Shown{neededMath()};
    m_page->open(presentation, m_shown->math);
}

void RichWebView::synchronize()
{
    if (!m_shown || (m_shown->math == Math::Without && neededMath() == Math::With))
        load();
    if (!m_page->isReady() || m_shown->typesetting)
        return;

    const JSONObject theme = RichPageTemplate::theme(palette());
    if (std::exchange(m_shown->theme, theme) != theme)
        m_page->call("setTheme", {theme});
    if (std::exchange(m_shown->body, m_body) != m_body) {
        m_page->call("setContent", {m_body});
        m_shown->typesetting = true;
    }
    if (m_anchor && std::exchange(m_shown->anchor, m_anchor) != m_anchor)
        m_page->call("reveal", {*m_anchor});
}

void RichWebView::setContentHeight(std::optional<int> height)
{
    if (std::exchange(m_contentHeight, height) != height)
        emit contentHeightChanged();
}

Math RichWebView::neededMath() const
{
    return m_kind == Kind::Page || m_body.contains('$') ? Math::With : Math::Without;
}
