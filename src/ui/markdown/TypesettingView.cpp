#include "ui/markdown/TypesettingView.h"

#include "richtext/RichText.h"
#include "ui/markdown/RichPage.h"

#include <QPainter>

using namespace std::chrono_literals;

namespace {

constexpr int stripHeight = 8;
constexpr QRect tile(0, stripHeight, 768, 512);
constexpr auto frameCheckInterval = 4ms;
constexpr auto patience = 60s;

constexpr auto pageScript = R"js(
const strip = document.documentElement.appendChild(document.createElement('div'));
function prepare(html, width, fontSize, theme, tallest) {
  setTheme(theme);
  document.body.style.cssText = `width:${width}px;--size:${fontSize}px;transform-origin:0 0`;
  const content = document.getElementById('content');
  content.innerHTML = html;
  hasContent = true;
  // What lies below the picture would be typeset for nothing.
  for (const block of content.children) {
    if (block.offsetTop > tallest) break;
    renderMath(block);
  }
  report();
}
async function showTile(x, y, scale, stripHeight, serial) {
  await document.fonts.ready;
  document.body.style.transform = `translate(${-x}px,${stripHeight - y}px) scale(${scale})`;
  strip.style.cssText = `position:fixed;inset:0 0 auto;height:${stripHeight}px;background:${serial}`;
}
)js";

}

TypesettingView::TypesettingView()
    : m_page(new RichPage(this))
{
    // Showing a window of any other kind closes the open menus and popups, even when it never reaches the screen.
    setWindowFlag(Qt::Tool);
    setAttribute(Qt::WA_DontShowOnScreen);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_QuitOnClose, false);
    setPage(m_page);
    resize(tile.width(), stripHeight + tile.height());
    show();

    m_frameCheck.setInterval(frameCheckInterval);
    m_frameCheck.callOnTimeout(this, &TypesettingView::checkFrame);
    m_deadline.setInterval(patience);
    m_deadline.callOnTimeout(this, [this] { finish({}); });
    connect(m_page, &RichPage::ready, this, &TypesettingView::sendJob);
    connect(m_page, &RichPage::failed, this, [this] { finish({}); });
}

void TypesettingView::typeset(const TypesettingJob &job)
{
    m_job = job;
    m_deadline.start();
    if (m_page->isReady())
        sendJob();
    else
        m_page->open({.extraStyle = RichPageTemplate::inertStyle, .extraScript = pageScript},
                     RichPageTemplate::Math::With);
}

void TypesettingView::sendJob()
{
    if (!m_job)
        return;
    m_page->call("prepare", {RichText::html(m_job->text), m_job->width, m_job->fontSize, m_job->theme, tallestPreview});
    showTile({});
}

void TypesettingView::showTile(QPoint origin)
{
    m_tileOrigin = origin;
    m_serial = QColor(m_serial + 1).rgb();
    m_page->call("showTile", {origin.x(), origin.y(), scale(), stripHeight, QColor(m_serial).name()});
    m_frameCheck.start();
}

void TypesettingView::checkFrame()
{
    if (grab({0, stripHeight / 2, 1, 1}).toImage().pixel(0, 0) != m_serial)
        return;
    m_frameCheck.stop();
    if (!m_picture.isNull()) {
        copyTile();
        return;
    }
    m_page->runJavaScript("document.body.offsetHeight", [this](const QVariant &height) {
        // A page that is being destroyed answers too, with nothing.
        if (height.isValid() && m_job)
            startPicture(height.toInt());
    });
}

void TypesettingView::startPicture(int height)
{
    const QSize size(m_job->width, std::clamp(height, 1, tallestPreview));
    m_picture = QImage(size * m_job->pixelRatio, QImage::Format_ARGB32_Premultiplied);
    m_picture.setDevicePixelRatio(devicePixelRatio());
    m_picture.fill(Qt::transparent);
    copyTile();
}

void TypesettingView::copyTile()
{
    QPainter(&m_picture).drawPixmap(m_tileOrigin, grab(tile));

    const QSizeF size = m_picture.deviceIndependentSize();
    if (m_tileOrigin.x() + tile.width() < size.width()) {
        showTile(m_tileOrigin + QPoint(tile.width(), 0));
    } else if (m_tileOrigin.y() + tile.height() < size.height()) {
        showTile({0, m_tileOrigin.y() + tile.height()});
    } else {
        m_picture.setDevicePixelRatio(m_job->pixelRatio);
        finish(QImage(m_picture));
    }
}

void TypesettingView::finish(const QImage &picture)
{
    m_frameCheck.stop();
    m_deadline.stop();
    m_picture = {};
    if (const auto job = std::exchange(m_job, std::nullopt))
        emit finished(*job, picture);
}
