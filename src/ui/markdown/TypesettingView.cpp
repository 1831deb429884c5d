#include "ui/markdown/TypesettingView.h"

#include "ui/markdown/RichPage.h"

#include <QPainter>
#include <QtMath>

#include <cstring>

using namespace std::chrono_literals;

namespace {

constexpr int stripHeight = 8;
/// Each tile costs a frame of the engine, which takes about as long whatever its height.
constexpr QRect tile(0, stripHeight, 768, 1024);
constexpr auto frameCheckInterval = 4ms;
constexpr auto patience = 60s;

constexpr auto pageScript = R"js(
const strip = document.documentElement.appendChild(document.createElement('div'));
function prepare(start, removed, sections, width, fontSize, theme, tallest) {
  setTheme(theme);
  document.body.style.cssText = `width:${width}px;--size:${fontSize}px;transform-origin:0 0`;
  patchContent(start, removed, sections);
  // Here what the picture holds is typeset at once, rather than what comes near the view.
  nearView.disconnect();
  // What lies below the picture would be typeset for nothing. The sections kept from the last text are typeset
  // already, except those that the change brought up from below it.
  for (const section of document.getElementById('content').children) {
    if (section.offsetTop > tallest) break;
    if (!section.typeset) renderMath(section);
    section.typeset = true;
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
    if (m_page->isReady()) {
        sendJob();
    } else {
        m_pageSections.clear();
        m_page->open({.extraStyle = RichPageTemplate::inertStyle, .extraScript = pageScript},
                     RichPageTemplate::Math::With);
    }
}

void TypesettingView::sendJob()
{
    if (!m_job)
        return;
    // The page keeps the last text: a key typed in it changes one section, which is all that the page reads again.
    const QStringList sections = m_sectionsHtml.of(m_job->text);
    const SectionsPatch patch = SectionsPatch::between(m_pageSections, sections);
    JSONArray inserted;
    for (const QString &section : patch.inserted)
        inserted.append(section);
    m_page->call("prepare", {double(patch.start), double(patch.removed), inserted, m_job->width, m_job->fontSize,
                             m_job->theme, tallestPreview});
    m_pageSections = sections;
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
    // Of a picture that is mostly out of sight, only the rows in sight are photographed. Tiles are measured in the
    // view's pixels.
    const QRect whole(QPoint(), m_picture.deviceIndependentSize().toSize());
    const QRect seen = m_job->rows ? QTransform::fromScale(scale(), scale()).mapRect(*m_job->rows) : whole;
    const QRect rows = QRect(0, seen.top(), whole.width(), seen.height()) & whole;
    if (rows.isEmpty()) {
        finishPicture();
        return;
    }
    m_rowsEnd = rows.bottom() + 1;
    if (m_tileOrigin.y() == rows.top())
        copyTile();
    else
        showTile({0, rows.top()});
}

void TypesettingView::copyTile()
{
    QPainter(&m_picture).drawPixmap(m_tileOrigin, grab(tile));

    const QSizeF size = m_picture.deviceIndependentSize();
    if (m_tileOrigin.x() + tile.width() < size.width()) {
        showTile(m_tileOrigin + QPoint(tile.width(), 0));
    } else if (m_tileOrigin.y() + tile.height() < m_rowsEnd) {
        showTile({0, m_tileOrigin.y() + tile.height()});
    } else {
        if (m_job->rows)
            endAtLastGap();
        finishPicture();
    }
}

/// The last tile goes on below the rows asked for, and those rows are right too. But a line that it cuts in two would
/// look like a fault above the rows left empty, so what it photographed ends at the last gap between lines instead.
void TypesettingView::endAtLastGap()
{
    const double ratio = m_picture.devicePixelRatio();
    const int end = qCeil((m_tileOrigin.y() + tile.height()) * ratio);
    if (end >= m_picture.height())
        return;
    const auto isBlank = [this](int row) {
        const auto *pixel = reinterpret_cast<const QRgb *>(std::as_const(m_picture).scanLine(row));
        return std::all_of(pixel, pixel + m_picture.width(), [](QRgb colour) { return qAlpha(colour) == 0; });
    };
    for (int row = end - 1; row >= qCeil(m_rowsEnd * ratio); --row) {
        if (isBlank(row)) {
            for (; row < end; ++row)
                std::memset(m_picture.scanLine(row), 0, m_picture.bytesPerLine());
            return;
        }
    }
}

void TypesettingView::finishPicture()
{
    m_picture.setDevicePixelRatio(m_job->pixelRatio);
    finish(QImage(m_picture));
}

void TypesettingView::finish(const QImage &picture)
{
    m_frameCheck.stop();
    m_deadline.stop();
    m_picture = {};
    if (const auto job = std::exchange(m_job, std::nullopt))
        emit finished(*job, picture);
}
