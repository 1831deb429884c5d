#pragma once

#include <QDialog>

/// A panel under a control, closed by Escape or by a click elsewhere. Make it with `new`, give it a
/// layout and call `show()`: it deletes itself once closed.
///
/// It is a real window and not a `Qt::Popup`, in which dead keys such as "^" would type into the window behind.
class Popover : public QDialog
{
    Q_OBJECT

public:
    explicit Popover(QWidget *anchor);

    void setVisible(bool visible) override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void place();
};
