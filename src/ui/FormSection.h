#pragma once

#include <QWidget>

class Label;
class QVBoxLayout;

/// A group of a settings form: a heading, a card whose visible rows are parted by hairlines, and a footnote.
class FormSection : public QWidget
{
    Q_OBJECT

public:
    explicit FormSection(const QString &heading = {}, QWidget *parent = nullptr);

    /// Each returns the row, to be shown and hidden as a whole.
    QWidget *addRow(QWidget *row);
    QWidget *addRow(QLayout *content);
    QWidget *addRow(const QString &label, QWidget *control);

    void setFooter(const QString &text);

private:
    QVBoxLayout *m_rows;
    Label *m_footer;
};
