#pragma once

#include <QAbstractButton>
#include <QApplication>

#include <functional>

/// Uses windows as a teacher would. Mouse and key events enter through the window, so they reach only
/// what is visible, enabled and not blocked by a sheet. What cannot be found or done throws, which
/// fails the test.
namespace Drive {

/// Lets layouts and deferred deletions catch up, as they would between two of a teacher's gestures. A widget
/// that a layout takes in while its window is shown only appears at the next turn of the event loop, which
/// `waitUntil` may not give it.
void settle();

/// Runs the event loop until the condition holds; false when it still does not after a generous time.
[[nodiscard]] bool waitUntil(const std::function<bool()> &condition);

/// Like `waitUntil`, but throws, naming what was waited for.
void await(const QString &what, const std::function<bool()> &condition);

/// Shows a window and waits until it has the keyboard.
void activate(QWidget *window);

/// Waits for a visible widget under `root` that passes the test.
[[nodiscard]] QWidget *findWidget(QWidget *root, const QString &what, const std::function<bool(QWidget *)> &test);

/// The first visible widget of this class whose accessible name, or text for a stock button, is `name`;
/// any when `name` is empty.
template <typename Widget = QWidget>
[[nodiscard]] Widget *find(QWidget *root, const QString &name = {})
{
    return dynamic_cast<Widget *>(findWidget(root, name, [&](QWidget *widget) {
        const auto *button = qobject_cast<QAbstractButton *>(widget);
        return dynamic_cast<Widget *>(widget)
               && (name.isEmpty() || widget->accessibleName() == name || (button && button->text() == name));
    }));
}

/// The visible window of this class, if there is one.
template <typename Window>
[[nodiscard]] Window *visibleWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = dynamic_cast<Window *>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

/// Waits for a window or a sheet of this class to open, and gives it the keyboard.
template <typename Window>
[[nodiscard]] Window *window()
{
    await("a window", [] { return visibleWindow<Window>() != nullptr; });
    Window *found = visibleWindow<Window>();
    activate(found);
    return found;
}

/// The texts of the visible labels under `root`.
[[nodiscard]] QStringList labels(QWidget *root);

/// The tooltip, as the teacher reads it, of a point in the widget's own coordinates; empty when there is none.
[[nodiscard]] QString toolTip(QWidget *widget, QPoint point);

/// Scrolls the widget into view and clicks it: in its middle, or at a point of its own coordinates.
void click(QWidget *widget, std::optional<QPoint> point = {}, Qt::MouseButton button = Qt::LeftButton);

/// Clicks the button with this name.
void click(QWidget *root, const QString &name);

/// Clicks an item of the menu that is open.
void chooseMenuItem(const QString &text);

/// Types a path into the file dialog that is open, and confirms it.
void chooseFile(const QString &path);

/// Keys go to the active window. "\n" is Return.
void type(const QString &text);
void press(QKeyCombination keys);

/// The widgets that Tab visits in the active window, from the one after the focus until the focus comes round.
/// A widget that a later step took away is null.
[[nodiscard]] QList<QPointer<QWidget>> tabStops();

/// Of those, the classes of the areas that scroll other widgets and show no ring, so that the teacher would press
/// Tab and see nothing happen.
[[nodiscard]] QStringList silentTabStops();

/// Clicks a field, selects all of it and types over it.
void replaceText(QWidget *field, const QString &text);

}
