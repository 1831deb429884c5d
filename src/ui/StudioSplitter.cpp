#include "ui/StudioSplitter.h"

#include "ui/StudioStyle.h"

namespace {

/// A handle this thin is widened by Qt, with margins that lie over its neighbours.
class Hairline : public QSplitterHandle
{
public:
    using QSplitterHandle::QSplitterHandle;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(contentsRect(), StudioStyle::line(palette())); }
};

}

StudioSplitter::StudioSplitter(QWidget *parent)
    : QSplitter(parent)
{
    setHandleWidth(1);
    setChildrenCollapsible(false);
}

void StudioSplitter::addMainColumn(QWidget *column)
{
    m_main = column;
    m_mainMinimum = column->minimumWidth();
    addWidget(column);
    setStretchFactor(count() - 1, 1);
}

void StudioSplitter::addSideColumn(QWidget *column, Widths widths)
{
    column->setMinimumWidth(widths.minimum);
    column->setMaximumWidth(widths.maximum);
    const QList<int> previous = sizes();
    addWidget(column);
    setSizes(previous + QList{widths.ideal});
}

QSize StudioSplitter::minimumSizeHint() const
{
    QSize least = QSplitter::minimumSizeHint();
    // Before the splitter has a width of its own, its main column still asks for all of its minimum, and a window
    // that opens with every column shown would take that for the least room that it needs.
    if (m_main && !m_main->isHidden() && m_mainMinimum > 0)
        least.rwidth() -= m_main->minimumWidth() - 1;
    return least;
}

bool StudioSplitter::event(QEvent *event)
{
    // A side column that is shown or hidden asks for a new layout.
    if (event->type() == QEvent::LayoutRequest)
        yieldMainMinimum();
    return QSplitter::event(event);
}

void StudioSplitter::resizeEvent(QResizeEvent *event)
{
    yieldMainMinimum();
    QSplitter::resizeEvent(event);
}

void StudioSplitter::yieldMainMinimum()
{
    if (!m_main || m_mainMinimum == 0)
        return;
    int left = width();
    for (int index = 0; index < count(); ++index) {
        if (QWidget *column = widget(index); column != m_main && !column->isHidden())
            left -= column->minimumWidth() + handleWidth();
    }
    const int minimum = std::clamp(left, 1, m_mainMinimum);
    if (m_main->minimumWidth() != minimum)
        m_main->setMinimumWidth(minimum);
}

QSplitterHandle *StudioSplitter::createHandle()
{
    return new Hairline(orientation(), this);
}
