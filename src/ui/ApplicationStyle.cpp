/*
 * Replaces parts of Fusion and hands everything else to it through `QProxyStyle`. Some overrides
 * answer questions about behaviour, metrics and geometry, others paint, and the two must agree:
 * scroll bars, for one, are both laid out and drawn from `scrollBarPart`. Colours come from the
 * palette in each option, so a control follows its own widget. Menu items go to `menuItemSize`,
 * `drawMenuItem` and `drawMenuBarItem`.
 */
#include "ui/ApplicationStyle.h"

#include "ui/Icons.h"
#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"

#include <QScrollBar>
#include <QStyleOption>
#include <QWidget>

using namespace StudioStyle;

namespace {

constexpr double controlRadius = 7;
constexpr int controlHeight = 28;
constexpr int shortestScrollHandle = 36;

// True only if all of the given flags are set, not just one of them.
bool has(const QStyleOption &option, QStyle::State flags)
{
    return (option.state & flags) == flags;
}

void drawButtonPanel(const QStyleOption &option, QPainter &painter)
{
    // Sunken is tested first, because a button pressed with the mouse is usually under it as well.
    // Pressing mixes in 10 % of the primary colour, hovering 5 %.
    const double shade = has(option, QStyle::State_Sunken) ? 0.1 : has(option, QStyle::State_MouseOver) ? 0.05 : 0;
    Surfaces::fill(painter, option.rect, controlRadius,
                   mixed(option.palette.button().color(), primary(option.palette), shade));
    Surfaces::stroke(painter, option.rect, controlRadius, primary(option.palette, 0.14));
}

void drawCheckBox(const QStyleOption &option, QPainter &painter)
{
    constexpr double radius = 4.5;
    painter.save();
    // Opacity fades the box and its tick together. It belongs to the painter, so without the save
    // and restore it would carry over to whatever is drawn next.
    painter.setOpacity(has(option, QStyle::State_Enabled) ? 1 : disabledOpacity);
    if (has(option, QStyle::State_On)) {
        Surfaces::fill(painter, option.rect, radius, accent(option.palette));
        Icons::paint(painter, option.rect, "check", 10, Qt::white);
    } else {
        Surfaces::fill(painter, option.rect, radius, option.palette.button());
        Surfaces::stroke(painter, option.rect, radius,
                         primary(option.palette, has(option, QStyle::State_MouseOver) ? 0.5 : 0.3));
    }
    painter.restore();
}

void drawLineEdit(const QStyleOptionFrame &option, QPainter &painter)
{
    // A `QLineEdit` without a frame reports a line width of 0. It gets neither ground nor focus
    // ring.
    if (option.lineWidth == 0)
        return;
    Surfaces::fill(painter, option.rect, controlRadius, field(option.palette));
    Surfaces::paintFocusRing(painter, option.rect, controlRadius, option.palette, has(option, QStyle::State_HasFocus));
}

/// A scroll bar is its handle alone, on a groove that takes the whole bar.
QRect scrollBarPart(const QStyleOptionSlider &bar, QStyle::SubControl part)
{
    const bool horizontal = bar.orientation == Qt::Horizontal;
    const int length = horizontal ? bar.rect.width() : bar.rect.height();
    // The whole content is the scroll range plus one page. The sum is done in `double` so that an
    // extreme range can't overflow an `int`, and is at least 1 so that the next line can't divide
    // by zero.
    const double content = std::max(double(bar.maximum) - bar.minimum + bar.pageStep, 1.0);
    // The handle takes the page's share of the bar. With a length of 200, a range of 0 to 900 and
    // a page of 100, that is 200 * 100 / 1000 = 20, raised to 36. The cap at `length` comes last,
    // so it wins on a bar shorter than 36.
    const int handle = std::min(std::max(int(length * (bar.pageStep / content)), shortestScrollHandle), length);
    // The handle travels over what it leaves free, 164 pixels in the example above, so at the far
    // end of the range it stops flush with the bar.
    const int start =
        QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition, length - handle, bar.upsideDown);
    // Takes two positions along the bar and spans its full thickness, so the cases below needn't
    // care about the orientation. `to` is exclusive, which lets neighbouring parts touch without
    // overlapping.
    const auto stretch = [&](int from, int to) {
        return horizontal ? QRect(from, 0, to - from, bar.rect.height()) : QRect(0, from, bar.rect.width(), to - from);
    };
    switch (part) {
    case QStyle::SC_ScrollBarGroove:
        return stretch(0, length);
    case QStyle::SC_ScrollBarSubPage:
        return stretch(0, start);
    case QStyle::SC_ScrollBarSlider:
        return stretch(start, start + handle);
    case QStyle::SC_ScrollBarAddPage:
        return stretch(start + handle, length);
    default:
        // The arrow buttons end up here: an empty rectangle leaves them nothing to click.
        return {};
    }
}

void drawScrollBar(const QStyleOptionSlider &bar, QPainter &painter)
{
    if (bar.minimum == bar.maximum)
        return;
    const bool active = has(bar, QStyle::State_MouseOver) || has(bar, QStyle::State_Sunken);
    // A smaller inset makes the handle thicker while it is used: across a bar of 12 pixels it
    // grows from 6 to 8.
    const int inset = active ? 2 : 3;
    Surfaces::fill(painter, scrollBarPart(bar, QStyle::SC_ScrollBarSlider).adjusted(inset, inset, -inset, -inset),
                   Surfaces::capsule, primary(bar.palette, active ? 0.4 : 0.22));
}

}

ApplicationStyle::ApplicationStyle()
    : QProxyStyle("Fusion")
{
}

void ApplicationStyle::polish(QWidget *widget)
{
    // The base style goes first, so that the attributes set below have the last word.
    QProxyStyle::polish(widget);
    // Menus and sheets are as dark as the window that they belong to.
    if (widget->isWindow() && widget->parentWidget())
        widget->setAttribute(Qt::WA_WindowPropagation);
    // A scroll bar shows the ground behind it.
    if (qobject_cast<QScrollBar *>(widget))
        widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
}

int ApplicationStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                QStyleHintReturn *returnData) const
{
    switch (hint) {
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_EtchDisabledText:
    case SH_Menu_AllowActiveAndDisabled:
    case SH_UnderlineShortcut:
        return false;
    case SH_Menu_Scrollable:
    // With sections supported, `QMenu` lays out a separator that has a text as a full row, which
    // `menuItemSize` and `drawMenuItem` treat as a title. Otherwise it would shrink to a plain
    // line.
    case SH_Menu_SupportsSections:
        return true;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

int ApplicationStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    // Built once, at the first call, and shared by all later ones.
    static const QHash<int, int> metrics{
        {PM_CheckBoxLabelSpacing, 8}, {PM_IndicatorHeight, 16}, {PM_IndicatorWidth, 16}, {PM_MenuBarHMargin, 6},
        {PM_MenuBarItemSpacing, 0},   {PM_MenuBarVMargin, 2},   {PM_MenuHMargin, 4},     {PM_MenuPanelWidth, 1},
        {PM_MenuVMargin, 4},          {PM_ScrollBarExtent, 12}, {PM_SplitterWidth, 1},   {PM_ToolTipLabelFrameWidth, 5},
    };
    // Compared with `end()` instead of testing the value, since 0 is a valid answer here, as for
    // `PM_MenuBarItemSpacing`.
    const auto ours = metrics.find(metric);
    return ours != metrics.end() ? *ours : QProxyStyle::pixelMetric(metric, option, widget);
}

QIcon ApplicationStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    // The values are keys for `Icons`. Roles that share a key, such as folders, links to folders
    // and drives, look the same.
    static const QHash<int, QString> keys{
        {SP_ArrowBack, "back"},          {SP_ArrowForward, "forward"},
        {SP_ComputerIcon, "online"},     {SP_DirHomeIcon, "home"},
        {SP_DirIcon, "folder"},          {SP_DirLinkIcon, "folder"},
        {SP_DriveHDIcon, "folder"},      {SP_FileDialogDetailedView, "grid"},
        {SP_FileDialogListView, "list"}, {SP_FileDialogNewFolder, "newFolder"},
        {SP_FileDialogToParent, "up"},   {SP_FileIcon, "doc"},
        {SP_FileLinkIcon, "doc"},
    };
    return keys.contains(icon) ? Icons::icon(keys[icon]) : QProxyStyle::standardIcon(icon, option, widget);
}

QSize ApplicationStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                         const QWidget *widget) const
{
    const QSize stock = QProxyStyle::sizeFromContents(type, option, size, widget);
    switch (type) {
    case CT_MenuItem:
        return menuItemSize(*qstyleoption_cast<const QStyleOptionMenuItem *>(option));
    case CT_MenuBarItem:
        // Grows the bare text size, not Fusion's `stock`: 40 by 16 becomes 60 by 24.
        return size + QSize(20, 8);
    case CT_ComboBox:
    case CT_LineEdit:
    case CT_PushButton:
        // A width of 0 in `expandedTo` leaves the width alone. A button of 80 by 22 becomes 80 by
        // 28, and a taller one keeps its height.
        return stock.expandedTo({0, controlHeight});
    case CT_ItemViewItem:
        return stock.expandedTo({0, 24});
    default:
        return stock;
    }
}

QRect ApplicationStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                                       const QWidget *widget) const
{
    // Sliders carry the same option type, so the cast alone doesn't prove that this is a scroll
    // bar. Qt also finds the part under the mouse through these rectangles, so clicks land on the
    // handle as it is drawn.
    if (const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option); bar && control == CC_ScrollBar)
        return scrollBarPart(*bar, part);
    return QProxyStyle::subControlRect(control, option, part, widget);
}

void ApplicationStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const
{
    switch (element) {
    case PE_PanelButtonCommand:
    case PE_PanelButtonTool:
        return drawButtonPanel(*option, *painter);
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck:
        return drawCheckBox(*option, *painter);
    case PE_PanelLineEdit:
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option))
            drawLineEdit(*frame, *painter);
        // Returns even when the cast fails, so that Fusion's own panel doesn't appear instead.
        return;
    case PE_FrameFocusRect:
        // The ring shows only when the focus was last moved with the keyboard, not after a click.
        if (has(*option, State_KeyboardFocusChange))
            Surfaces::paintFocusRing(*painter, option->rect, 4, option->palette);
        return;
    case PE_PanelMenu:
        return painter->fillRect(option->rect, surface(option->palette));
    case PE_PanelTipLabel:
        return painter->fillRect(option->rect, option->palette.toolTipBase());
    case PE_Frame:
    case PE_FrameMenu:
        return Surfaces::stroke(*painter, option->rect, 0, option->palette.mid().color());
    case PE_PanelMenuBar:
    case PE_PanelScrollAreaCorner:
        // Painting nothing keeps Fusion's panels away and lets the ground behind show.
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void ApplicationStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const
{
    // Null for options of another type. A menu element without its option then falls through to
    // Fusion, while the two empty areas match no branch and stay unpainted.
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (element == CE_MenuItem && item)
        drawMenuItem(*item, *painter);
    else if (element == CE_MenuBarItem && item)
        drawMenuBarItem(*item, *painter);
    else if (element == CE_Splitter)
        painter->fillRect(option->rect, line(option->palette));
    else if (element != CE_MenuBarEmptyArea && element != CE_MenuEmptyArea)
        QProxyStyle::drawControl(element, option, painter, widget);
}

void ApplicationStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                          const QWidget *widget) const
{
    if (const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option); bar && control == CC_ScrollBar) {
        drawScrollBar(*bar, *painter);
    } else if (control == CC_ComboBox) {
        // Only the panel and its arrow are drawn here; `QComboBox` has its text drawn separately,
        // as `CE_ComboBoxLabel`. The arrow's rectangle is still Fusion's, because `subControlRect`
        // overrides scroll bars alone.
        drawButtonPanel(*option, *painter);
        Icons::paint(*painter, subControlRect(control, option, SC_ComboBoxArrow, widget), "chevron", 9,
                     ink(option->palette, Ink::Secondary));
    } else {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
}
