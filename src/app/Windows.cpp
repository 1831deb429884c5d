#include "app/Windows.h"

#include <QInputMethod>

void Windows::bringToFront(QWidget *window)
{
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
