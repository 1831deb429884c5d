#pragma once

#include "core/Binding.h"

#include <QLineEdit>

class IconButton;

/// A line to type a search in, with a magnifying glass and, once it holds a text, a button that empties it.
class SearchField : public QLineEdit
{
    Q_OBJECT

public:
    SearchField(const QString &placeholder, const Binding<QString> &search, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    IconButton *m_clear;
};
