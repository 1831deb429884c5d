/*
 * Lays out a scroll area around one content widget, which holds the column and a stretch below it.
 * The content follows the width of the view up to a maximum, beyond which the alignment centres
 * it.
 */
#include "insights/ScrollingPage.h"

#include <QBoxLayout>
#include <QScrollBar>

namespace {

constexpr int margin = 28;

}

ScrollingPage::ScrollingPage(int maximumColumnWidth, int spacing, QWidget *parent)
    : QScrollArea(parent)
    , m_maximumColumnWidth(maximumColumnWidth)
    , m_column(new QVBoxLayout)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignHCenter);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar, invisible while all fits, lives in the right margin: the column never shifts to make room for it.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Bar and right margin together take as much room as the left margin: a bar 12 wide leaves 16
    // of the 28.
    const int rightMargin = margin - verticalScrollBar()->sizeHint().width();

    auto *content = new QWidget;
    content->setMinimumWidth(2 * margin);
    content->setMaximumWidth(margin + maximumColumnWidth + rightMargin);
    auto *frame = new QVBoxLayout(content);
    frame->setContentsMargins(margin, margin, rightMargin, margin);
    frame->setSpacing(0);
    frame->addLayout(m_column);
    frame->addStretch(1);
    m_column->setSpacing(spacing);
    setWidget(content);
}

int ScrollingPage::columnWidth() const
{
    // A page 900 wide leaves 844 for the column, if its maximum allows. Below 56 the result is 0,
    // not negative.
    return std::clamp(width() - 2 * margin, 0, m_maximumColumnWidth);
}
