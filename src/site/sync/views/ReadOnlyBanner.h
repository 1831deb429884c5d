#pragma once

#include <QWidget>

/// Above a viewer's copy of a shared scenario: it can be read and exported, not changed.
class ReadOnlyBanner : public QWidget
{
    Q_OBJECT

public:
    static const QString heading;
    static const QString text;

    explicit ReadOnlyBanner(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
