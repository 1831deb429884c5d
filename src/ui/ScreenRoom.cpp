#include "ui/ScreenRoom.h"

#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

namespace {

/// The window manager's frame is not known before the window shows: leave room for one.
constexpr QMargins assumedFrame(8, 32, 8, 8);
constexpr auto scrollsProperty = "scrollsForLackOfRoom";
constexpr QPoint cascadeStep(24, 24);

QMargins frameOf(const QWidget *window)
{
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    return window->isVisible() && !frame.isNull() ? frame : assumedFrame;
}

/// A sheet opens on the screen of its window; a new window on the screen of the one that the teacher works in.
QScreen *screenOf(const QWidget *window)
{
    if (const QWidget *parent = window->parentWidget())
        return parent->window()->screen();
    if (window->isVisible())
        return window->screen();
    const QWidget *active = QApplication::activeWindow();
    return active ? active->screen() : QGuiApplication::primaryScreen();
}

/// Holds what a window can no longer show whole. It asks for the content's own size, so that a window that is given
/// that size looks as it would without it, and it scrolls only in the direction that lacks room.
class CrampedArea : public QScrollArea
{
public:
    explicit CrampedArea(QWidget *content)
    {
        setFrameShape(QFrame::NoFrame);
        // The controls inside take the focus, and the area scrolls to each as it does; the area itself has nothing
        // to say.
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(true);
        setWidget(content);
        viewport()->setAutoFillBackground(false);
        content->setAutoFillBackground(false);
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        return widget()->sizeHint().expandedTo(widget()->minimumSizeHint());
    }
};

/// Puts the window's content in an area that scrolls: the central widget of a main window, or else the widgets of
/// its layout, which go over to the area's content with their layout.
void scrollContent(QWidget *window)
{
    window->setProperty(scrollsProperty, true);
    if (auto *main = qobject_cast<QMainWindow *>(window)) {
        if (main->centralWidget())
            main->setCentralWidget(new CrampedArea(main->takeCentralWidget()));
        return;
    }
    QLayout *layout = window->layout();
    const QLayout::SizeConstraint constraint = layout->sizeConstraint();
    layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    auto *content = new QWidget;
    content->setLayout(layout);
    auto *frame = new QVBoxLayout(window);
    frame->setContentsMargins({});
    frame->setSizeConstraint(constraint);
    frame->addWidget(new CrampedArea(content));
}

[[nodiscard]] bool exceeds(QSize size, QSize room)
{
    return size.width() > room.width() || size.height() > room.height();
}

}

QRect ScreenRoom::of(const QWidget *window)
{
    return screenOf(window)->availableGeometry().marginsRemoved(frameOf(window));
}

void ScreenRoom::fit(QWidget *window)
{
    const QSize room = of(window).size();
    QLayout *layout = window->layout();
    if (layout && !window->property(scrollsProperty).toBool()) {
        layout->activate();
        const QSize wanted = layout->totalSizeHint();
        const bool fixedByLayout = layout->sizeConstraint() == QLayout::SetFixedSize;
        if (exceeds(layout->totalMinimumSize(), room))
            scrollContent(window);
        // A window as large as its content asks becomes as large as the room lets it be.
        if (fixedByLayout && exceeds(wanted, room)) {
            window->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
            QSize size = wanted;
            // Content that scrolls for lack of height gives its scroll bar a width of its own, so as not to scroll
            // sideways too.
            if (window->property(scrollsProperty).toBool() && wanted.height() > room.height())
                size.rwidth() += window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
            window->setFixedSize(size.boundedTo(room));
        }
    }
    QSize maximum = window->maximumSize();
    if (maximum.width() < QWIDGETSIZE_MAX)
        maximum.setWidth(std::min(maximum.width(), room.width()));
    if (maximum.height() < QWIDGETSIZE_MAX)
        maximum.setHeight(std::min(maximum.height(), room.height()));
    window->setMinimumSize(window->minimumSize().boundedTo(room));
    window->setMaximumSize(maximum);
    window->resize(window->size().boundedTo(room));
}

void ScreenRoom::placeInMiddle(QWidget *window)
{
    fit(window);
    placeAround(window, of(window).center());
    // A window of the same kind that is there already would be hidden exactly.
    const QRect room = of(window);
    const auto isCovered = [window] {
        return std::ranges::any_of(QApplication::topLevelWidgets(), [window](const QWidget *other) {
            return other != window && other->isVisible() && other->metaObject() == window->metaObject()
                   && other->geometry().topLeft() == window->geometry().topLeft();
        });
    };
    while (isCovered() && room.contains(window->geometry().translated(cascadeStep)))
        window->setGeometry(window->geometry().translated(cascadeStep));
}

QWidget *ScreenRoom::scrollingWhenCramped(QWidget *content)
{
    return new CrampedArea(content);
}

void ScreenRoom::placeAround(QWidget *window, QPoint centre)
{
    const QRect room = of(window);
    QRect inside(QPoint(), window->size().boundedTo(room.size()));
    inside.moveCenter(centre);
    inside.moveLeft(std::clamp(inside.left(), room.left(), room.right() - inside.width() + 1));
    inside.moveTop(std::clamp(inside.top(), room.top(), room.bottom() - inside.height() + 1));
    // Only the window's own area has a place that does not depend on whether its frame is known yet.
    window->setGeometry(inside);
}
