#pragma once

#include <QSplitter>

/// Columns parted by a hairline that can be dragged. The main column takes what the side columns leave.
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

protected:
    QSplitterHandle *createHandle() override;
};
