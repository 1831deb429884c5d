#pragma once

#include <QPointer>
#include <QWidget>

/// A rounded panel in the surface colour; give it a layout.
class StudioCard : public QWidget
{
    Q_OBJECT

public:
    /// A shadow falls on the card's parent, which needs a margin around the card to show it.
    enum class Elevation { Flat, Shadowed };

    explicit StudioCard(int radius, Elevation elevation = Elevation::Flat, QWidget *parent = nullptr);
    ~StudioCard() override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void placeShadow();

    int m_radius;
    QPointer<QWidget> m_shadow;
};
