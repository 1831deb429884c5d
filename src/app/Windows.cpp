#include "app/Windows.h"

#include "ui/ScreenRoom.h"

#include <QInputMethod>

namespace {

/// Keeps a sheet in the middle of its window, and whole on the screen. One that opens together with the window would
/// otherwise stay where that was before the window manager placed it.
class SheetCentring : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *window = static_cast<QWidget *>(watched);
        if (QWidget *sheet = event->type() == QEvent::Move ? Windows::sheetOf(window) : nullptr)
            ScreenRoom::placeAround(sheet, window->frameGeometry().center());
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
