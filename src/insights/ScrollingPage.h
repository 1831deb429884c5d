#pragma once

#include <QScrollArea>

class QVBoxLayout;

/// A pane that is one centred column of limited width, scrolling from top to bottom.
class ScrollingPage : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int cardRadius = 16;

protected:
    /// The column of the analysis and of the timeline.
    static constexpr int chartsWidth = 944;

    ScrollingPage(int maximumColumnWidth, int spacing, QWidget *parent);

    /// What is added to it stays at the top of the page.
    [[nodiscard]] QVBoxLayout *column() const { return m_column; }
    [[nodiscard]] int columnWidth() const;

private:
    int m_maximumColumnWidth;
    QVBoxLayout *m_column;
};
