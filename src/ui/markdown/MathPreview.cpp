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

/// Whether two jobs make the same picture, whatever rows each was asked for.
bool sameMaking(TypesettingJob one, const TypesettingJob &other)
{
    one.rows = other.rows;
    return one == other;
}

/// The rows of a new picture over the last one of the same making: the others keep what that one made of them.
QImage withRowsOf(const QImage &fresh, const QRect &rows, QImage last)
{
    if (fresh.isNull() || last.isNull() || last.devicePixelRatio() != fresh.devicePixelRatio())
        return fresh;
    // The tallest pictures, which cost the most to copy, keep their height as the text changes: the last takes the
    // new rows in place.
    const bool sameSize = last.size() == fresh.size();
    QImage picture = fresh;
    if (sameSize)
        picture = std::move(last);
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect whole(QPoint(), picture.deviceIndependentSize().toSize());
    const QRect seen = QRect(0, rows.top(), whole.width(), rows.height()) & whole;
    painter.setClipRegion(sameSize ? QRegion(seen) : QRegion(whole) - seen);
    painter.drawImage(0, 0, sameSize ? fresh : last);
    return picture;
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

void MathPreview::setInSightOnly(bool inSightOnly)
{
    if (std::exchange(m_inSightOnly, inSightOnly) != inSightOnly && !inSightOnly)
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

void MathPreview::paintEvent(QPaintEvent *event)
{
    // Nothing else tells that the window has moved to a screen of another density, or that rows out of sight when
    // the picture was made have come into it.
    const bool stale = m_job.pixelRatio != devicePixelRatio() || (m_job.rows && !m_job.rows->contains(event->rect()));
    if (stale && !m_requestTimer.isActive())
        m_requestTimer.start(0);
    QPainter(this).drawImage(0, 0, m_picture);
}

TypesettingJob MathPreview::job(int width) const
{
    TypesettingJob job{m_text, width, m_fontSize, RichPageTemplate::theme(palette()), devicePixelRatio()};
    // While the text is edited elsewhere, only the rows in sight are asked for, unless the whole is at hand.
    if (m_inSightOnly && FormulaTypesetter::shared().cached(job).isNull())
        job.rows = visibleRegion().boundingRect();
    return job;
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
    // Rows made of another text, width or look would show out of step with the new ones, with a seam where they
    // meet, once they came into sight. They stay as empty as the engine leaves them until they are made.
    const bool keepsRows = m_job.rows && sameMaking(m_pictureJob, m_job);
    m_picture = keepsRows ? withRowsOf(picture, *m_job.rows, std::move(m_picture)) : picture;
    m_pictureJob = m_job;
    update();
    if (resized)
        emit contentHeightChanged();
}
