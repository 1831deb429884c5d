#pragma once

#include <QWidget>

/// The symbol of a learning type, white on a rounded square of its colour.
class TypeBadge : public QWidget
{
public:
    TypeBadge(QString type, int size, QWidget *parent = nullptr);

    /// For a button or a delegate that shows a badge.
    static void paint(QPainter &painter, const QRectF &square, const QString &type);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_type;
};
