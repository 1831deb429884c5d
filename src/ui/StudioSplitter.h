#pragma once

#include <QPointer>
#include <QSplitter>

/// Columns parted by a hairline that can be dragged. The main column takes what the side columns leave: on a screen
/// too small for every column's minimum width, its own minimum gives way first.
class StudioSplitter : public QSplitter
{
    Q_OBJECT

public:
    struct Widths
    {
        int minimum;
        int ideal;
        int maximum;
    };

    explicit StudioSplitter(QWidget *parent = nullptr);

    void addMainColumn(QWidget *column);
    void addSideColumn(QWidget *column, Widths widths);

    /// Asks for the side columns' least widths only: the main column gives way first.
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    QSplitterHandle *createHandle() override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void yieldMainMinimum();

    QPointer<QWidget> m_main;
    int m_mainMinimum = 0;
};
