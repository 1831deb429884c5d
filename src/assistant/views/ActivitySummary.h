#pragma once

#include "model/Activity.h"
#include "ui/StudioStyle.h"

#include <QWidget>

/// One activity of a `ScenarioSummary`: its type, what is done, the instructions and the pedagogical choices.
/// It paints them itself, as a review may hold a thousand.
class ActivitySummary : public QWidget
{
public:
    explicit ActivitySummary(const Activity &activity, QWidget *parent = nullptr);

    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Paragraph
    {
        QString text;
        QFont font;
        Ink ink;
    };

    QString m_type;
    QList<Paragraph> m_paragraphs;
    mutable QHash<int, int> m_heights; ///< Layouts ask for the same few widths again and again.
};
