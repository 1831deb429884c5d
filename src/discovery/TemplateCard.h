#pragma once

#include "model/Activity.h"
#include "ui/HoverButton.h"

class TypeStrip;

/// One template of the library's list: its title, a line of facts and the colours of its activities.
/// It is checked while it is the selected template.
class TemplateCard : public HoverButton
{
    Q_OBJECT

public:
    TemplateCard(const QString &title, const QString &facts, const QList<Activity> &activities,
                 QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override { return {260, cardHeight}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {200, cardHeight}; }

signals:
    /// A double click, or Return while the keyboard is on the card: the teacher takes this template.
    void useRequested();
    /// Up or Down was pressed: -1 for the card above, 1 for the one below.
    void stepRequested(int step);

protected:
    /// Only the library's selection checks a card.
    void nextCheckState() override {}

    void paintFace(QPainter &painter) override;
    [[nodiscard]] double cornerRadius() const override { return radius; }
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static constexpr int radius = 12;
    static constexpr int padding = 12;
    static constexpr int cardHeight = 92;

    QString m_facts;
    TypeStrip *m_strip;
};
