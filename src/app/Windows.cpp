#include "app/Windows.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QScreen>

namespace {

/// Keeps a sheet in the middle of its window. One that opens together with the window would otherwise stay where
/// that was before the window manager placed it.
class SheetCentring : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *window = static_cast<QWidget *>(watched);
        if (QWidget *sheet = event->type() == QEvent::Move ? Windows::sheetOf(window) : nullptr)
            sheet->move(window->frameGeometry().center() - sheet->rect().center());
        return false;
    }
};

}

void Windows::bringToFront(QWidget *window)
{
    if (!window->isVisible())
        window->installEventFilter(new SheetCentring(window));
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void Windows::placeInMiddle(QWidget *window)
{
    const QWidget *active = QApplication::activeWindow();
    const QRect screen = (active ? active->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    // The window manager's frame is not known before the window shows: leave room for one.
    constexpr QMargins frame(8, 32, 8, 8);
    const QRect room = screen.marginsRemoved(frame);
    window->resize(window->size().boundedTo(room.size()));
    QRect inside(QPoint(), window->size());
    inside.moveCenter(room.center());
    window->move(inside.topLeft() - QPoint(frame.left(), frame.top()));
}

QWidget *Windows::sheetOf(const QWidget *window)
{
    const QList<QDialog *> sheets = window->findChildren<QDialog *>();
    const auto open = std::ranges::find_if(sheets, &QDialog::isVisible);
    return open == sheets.end() ? nullptr : *open;
}

void Windows::commitPendingEdit()
{
    const QPointer<QWidget> field = QApplication::focusWidget();
    if (!field)
        return;
    QApplication::inputMethod()->commit();
    field->clearFocus();
    if (field)
        field->setFocus();
}
