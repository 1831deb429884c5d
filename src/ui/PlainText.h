#pragma once

#include <QRect>
#include <QString>

class QWidget;

/// Showing a text as it stands where Qt would read marks in it. `Label`, our buttons, `Alert` and
/// `QWidget::setToolTip` are safe already.
namespace PlainText {

/// For a menu item or a stock button, where "&" would name a shortcut.
[[nodiscard]] QString withoutMnemonic(QString text);

/// For the tooltip of a painted part of a widget. It stays for as long as the pointer is within `area`.
void showToolTip(QPoint globalPosition, const QString &text, QWidget *widget, const QRect &area = {});

}
