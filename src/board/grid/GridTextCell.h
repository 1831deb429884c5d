#pragma once

#include "ui/StudioField.h"

/// A text in the grid. At rest it shows its first line; with the focus, up to eight if it may have several.
class GridTextCell : public StudioField
{
    Q_OBJECT

public:
    GridTextCell(const QString &label, const Binding<QString> &text, Lines lines, QWidget *parent);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void setOpen(bool open);
    void paintFrame();

    int m_openLines;
    bool m_open = false;
};
