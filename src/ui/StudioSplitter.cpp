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

QSplitterHandle *StudioSplitter::createHandle()
{
    return new Hairline(orientation(), this);
}
