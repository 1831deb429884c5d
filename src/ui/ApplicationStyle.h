/*
 * Declares a proxy style that overrides Qt's questions about behaviour, metrics and geometry along
 * with the painting that relies on the answers. Sizing and drawing of menu items pass from
 * `sizeFromContents` and `drawControl` to private helpers, static because the option holds all
 * they need.
 */
#pragma once

#include <QProxyStyle>

class QStyleOptionMenuItem;

/// Makes Qt's own widgets (menus, scroll bars, check boxes, file dialogs) look like our controls.
class ApplicationStyle : public QProxyStyle
{
public:
    ApplicationStyle();

    using QProxyStyle::polish;
    // Without the using-declaration above, this override would hide the base class's overloads for
    // `QPalette` and `QApplication`.
    void polish(QWidget *widget) override;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;

private:
    // Must leave room for all that `drawMenuItem` paints, since `QMenu` sizes its rows by it.
    [[nodiscard]] static QSize menuItemSize(const QStyleOptionMenuItem &item);
    static void drawMenuItem(const QStyleOptionMenuItem &item, QPainter &painter);
    static void drawMenuBarItem(const QStyleOptionMenuItem &item, QPainter &painter);
};
