#pragma once

#include "ui/StudioStyle.h"

#include <QWidget>

/// A symbol on its own (see `Icons`), as decoration.
class FA : public QWidget
{
public:
    FA(QString name, double size, Ink ink = Ink::Secondary, QWidget *parent = nullptr);

    void setSymbol(const QString &name, Ink ink);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    double m_size;
    Ink m_ink;
};
