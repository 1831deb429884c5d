/*
 * Plays a user's gestures on real windows and waits for their effects. Nearly everything rests on
 * `waitUntil`, which turns the event loop until a condition holds; `await` turns its failure into
 * an exception. Mouse clicks go to the native window at a mapped position, after scrolling the
 * target into view, and keys go to whichever window is active at that moment. Gestures end with
 * `settle`, so that the next one finds layouts and deletions done.
 */
#include "support/Drive.h"

#include "ui/ReadingArea.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>

namespace {

// An upper bound only: a wait ends as soon as its condition holds, so a long limit costs time only
// when a test is about to fail.
constexpr int patienceMilliseconds = 20'000;
constexpr int pollMilliseconds = 5;
constexpr int requestMilliseconds = 500;

void scrollIntoView(QWidget *widget, QPoint point)
{
    constexpr int margin = 20;
    const auto scroll = [](QScrollBar *bar, int position, int length) {
        // Moves the bar just enough to keep the point 20 pixels inside the view. In a view 400
        // long, a point at 600 gives min(580, 220) = 220 and ends up at 380; one at 200 gives
        // min(180, 0) = 0 and stays; one at 10 gives -10, which scrolls back.
        bar->setValue(bar->value() + std::min(position - margin, std::max(position + margin - length, 0)));
    };
    // Goes from the innermost scroll area outwards and maps the point afresh for each, because
    // scrolling an inner area has already moved the widget within the outer ones.
    for (QWidget *ancestor = widget->parentWidget(); ancestor && ancestor->window() == widget->window();
         ancestor = ancestor->parentWidget()) {
        const auto *area = qobject_cast<QAbstractScrollArea *>(ancestor->parentWidget());
        if (area && area->viewport() == ancestor) {
            scroll(area->horizontalScrollBar(), widget->mapTo(ancestor, point).x(), ancestor->width());
            scroll(area->verticalScrollBar(), widget->mapTo(ancestor, point).y(), ancestor->height());
        }
    }
}

QWindow *keyboardWindow()
{
    Drive::await("a window with the keyboard", [] {
        const QWidget *active = QApplication::activeWindow();
        return active && active->isVisible();
    });
    return QApplication::activeWindow()->windowHandle();
}

}

void Drive::settle()
{
    QCoreApplication::processEvents();
    // `processEvents` by itself can leave deferred deletions in the queue, so they are sent
    // explicitly. The second pass handles what the deletions themselves posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

bool Drive::waitUntil(const std::function<bool()> &condition)
{
    // QTest::qWaitFor sleeps after each turn of the event loop, which starves the web engine.
    const QDeadlineTimer deadline(patienceMilliseconds);
    // The condition is tested before the deadline, so one that already holds returns without
    // turning the event loop, and one that comes true during the last turn still counts.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop loop;
        QTimer::singleShot(pollMilliseconds, &loop, &QEventLoop::quit);
        loop.exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void Drive::await(const QString &what, const std::function<bool()> &condition)
{
    if (!waitUntil(condition))
        throw std::runtime_error("Waited in vain for " + what.toStdString());
}

void Drive::activate(QWidget *window)
{
    window->show();
    await("a window to show", [&] { return window->windowHandle()->isExposed(); });
    // A request carries the last time that the program read from the display. Events sent by a test are not read
    // from it, so on a busy machine that time may precede the window manager's last change of focus, and the
    // request is dropped. A later request carries a later time.
    QDeadlineTimer again;
    // A default-constructed deadline has already expired, so the first request goes out at once
    // and the next ones at least 500 ms apart.
    await("a window to become active", [&] {
        if (QApplication::activeWindow() == window)
            return true;
        if (again.hasExpired()) {
            window->activateWindow();
            again.setRemainingTime(requestMilliseconds);
        }
        return false;
    });
    settle();
}

QWidget *Drive::findWidget(QWidget *root, const QString &what, const std::function<bool(QWidget *)> &test)
{
    QWidget *found = nullptr;
    await("the widget " + what, [&] {
        const QList<QWidget *> widgets = root->findChildren<QWidget *>();
        // Searched anew at each poll, since the widget may be created, shown or renamed while
        // waiting.
        const auto match =
            std::ranges::find_if(widgets, [&](QWidget *widget) { return widget->isVisible() && test(widget); });
        found = match == widgets.end() ? nullptr : *match;
        return found != nullptr;
    });
    return found;
}

QStringList Drive::labels(QWidget *root)
{
    settle();
    QStringList texts;
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        if (label->isVisible())
            texts.append(label->text());
    }
    return texts;
}

QString Drive::toolTip(QWidget *widget, QPoint point)
{
    QToolTip::hideText();
    // Without this wait, the text of an earlier tooltip could pass for the answer to this event.
    await("the last tooltip to go", [] { return !QToolTip::isVisible(); });
    settle();
    QHelpEvent event(QEvent::ToolTip, point, widget->mapToGlobal(point));
    QApplication::sendEvent(widget, &event);
    return QToolTip::isVisible() ? QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText() : QString();
}

void Drive::click(QWidget *widget, std::optional<QPoint> point, Qt::MouseButton button)
{
    settle();
    scrollIntoView(widget, point.value_or(widget->rect().center()));
    settle();
    QWidget *window = widget->window();
    // Mapped only now, because scrolling may have moved the widget within its window.
    QTest::mouseClick(window->windowHandle(), button, {},
                      widget->mapTo(window, point.value_or(widget->rect().center())));
    settle();
}

void Drive::click(QWidget *root, const QString &name)
{
    click(find<QAbstractButton>(root, name));
}

void Drive::chooseMenuItem(const QString &text)
{
    await("a menu", [] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; });
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    for (QAction *action : menu->actions()) {
        if (action->text() == text && !action->isSeparator())
            return click(menu, menu->actionGeometry(action).center());
    }
    // An open popup would take the mouse and keys of whatever runs next, so it goes before the
    // throw.
    menu->close();
    throw std::runtime_error("No menu item " + text.toStdString());
}

void Drive::chooseFile(const QString &path)
{
    // This is the object name that Qt's own file dialog gives its name field; a native dialog has
    // no such child.
    replaceText(window<QFileDialog>()->findChild<QLineEdit *>("fileNameEdit"), path);
    // The list of completions would take the Return key for itself.
    if (QWidget *completions = QApplication::activePopupWidget())
        completions->hide();
    press(Qt::Key_Return);
}

void Drive::type(const QString &text)
{
    // Whole code points, so that a character beyond the basic plane is one key and not two
    // surrogates. The key code is the upper-case form, while the text keeps the case: 'a' is sent
    // as Key_A with "a". The window is looked up for each character, since a key may open or close
    // one.
    for (const char32_t character : text.toUcs4()) {
        const Qt::Key key = character == '\n' ? Qt::Key_Return : Qt::Key(QChar::toUpper(character));
        QTest::sendKeyEvent(QTest::Click, keyboardWindow(), key,
                            character == '\n' ? "\r" : QString::fromUcs4(&character, 1), {});
    }
    settle();
}

void Drive::press(QKeyCombination keys)
{
    QTest::keyClick(keyboardWindow(), keys.key(), keys.keyboardModifiers());
    settle();
}

QList<QPointer<QWidget>> Drive::tabStops()
{
    constexpr int enough = 300;
    QList<QPointer<QWidget>> stops;
    const QWidget *start = QApplication::focusWidget();
    for (int step = 0; step < enough; ++step) {
        press(Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        // With A focused in a ring of A, B and C, the result is B and C. The test for a repeated
        // stop ends a ring that never returns to the start.
        if (!focus || focus == start || stops.contains(focus))
            break;
        stops.append(focus);
    }
    return stops;
}

QStringList Drive::silentTabStops()
{
    QStringList silent;
    for (const QWidget *stop : tabStops()) {
        // A stop that has since been deleted is null, fails the first cast and is skipped.
        // QPlainTextEdit does not derive from QTextEdit, so both are named.
        if (qobject_cast<const QAbstractScrollArea *>(stop) && !qobject_cast<const ReadingArea *>(stop)
            && !qobject_cast<const QAbstractItemView *>(stop) && !qobject_cast<const QPlainTextEdit *>(stop)
            && !qobject_cast<const QTextEdit *>(stop))
            silent.append(stop->metaObject()->className());
    }
    return silent;
}

void Drive::replaceText(QWidget *field, const QString &text)
{
    click(field);
    press(Qt::CTRL | Qt::Key_A);
    // Typing an empty text sends no key, which would leave the selected text in place.
    if (text.isEmpty())
        press(Qt::Key_Backspace);
    type(text);
}
