#include "ui/markdown/MathPreview.h"

#include "ui/markdown/FormulaTypesetter.h"
#include "ui/markdown/RichPageTemplate.h"

#include <QPainter>
#include <QResizeEvent>

using namespace std::chrono_literals;

namespace {

/// While a window is being resized, only the width that it comes to rest at is worth typesetting.
constexpr auto resizePause = 150ms;

std::optional<int> heightOf(const QImage &picture)
{
    return picture.isNull() ? std::nullopt : std::optional(qRound(picture.deviceIndependentSize().height()));
}

}

MathPreview::MathPreview(double fontSize, QWidget *parent)
    : QWidget(parent)
    , m_fontSize(int(fontSize))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_requestTimer.setSingleShot(true);
    m_requestTimer.callOnTimeout(this, &MathPreview::request);
}

void MathPreview::setText(const QString &text)
{
    m_text = text;
    refresh();
}

std::optional<int> MathPreview::contentHeight(int width) const
{
    const QImage exact = FormulaTypesetter::shared().cached(job(width));
    return heightOf(exact.isNull() ? m_picture : exact);
}

void MathPreview::resizeEvent(QResizeEvent *)
{
    refresh(m_job.text.isEmpty() ? 0ms : resizePause);
}

void MathPreview::showEvent(QShowEvent *)
{
    refresh();
}

void MathPreview::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        refresh();
}

void MathPreview::paintEvent(QPaintEvent *)
{
    // Nothing else tells that the window has moved to a screen of another density.
    if (m_job.pixelRatio != devicePixelRatio() && !m_requestTimer.isActive())
        m_requestTimer.start(0);
    QPainter(this).drawImage(0, 0, m_picture);
}

TypesettingJob MathPreview::job(int width) const
{
    return {m_text, width, m_fontSize, RichPageTemplate::theme(palette()), devicePixelRatio()};
}

void MathPreview::refresh(std::chrono::milliseconds delay)
{
    if (!isVisible())
        return;
    if (FormulaTypesetter::shared().cached(job(width())).isNull())
        m_requestTimer.start(delay);
    else
        request();
}

void MathPreview::request()
{
    const TypesettingJob wanted = job(width());
    if (wanted.width > 0 && std::exchange(m_job, wanted) != wanted)
        FormulaTypesetter::shared().request(wanted, this, std::bind_front(&MathPreview::setPicture, this));
}

void MathPreview::setPicture(const QImage &picture)
{
    const bool resized = heightOf(picture) != heightOf(m_picture);
    m_picture = picture;
    update();
    if (resized)
        emit contentHeightChanged();
}
