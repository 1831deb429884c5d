#include "ui/PlainText.h"

#include <QToolTip>

QString PlainText::withoutMnemonic(QString text)
{
    return text.replace('&', "&&").replace('\t', ' ');
}

void PlainText::showToolTip(QPoint globalPosition, const QString &text, QWidget *widget, const QRect &area)
{
    constexpr qsizetype longestUnwrapped = 90;
    const QString html = QString("<p style=\"white-space:%1\">%2</p>")
                             .arg(text.size() > longestUnwrapped ? "pre-wrap" : "pre", text.toHtmlEscaped());
    QToolTip::showText(globalPosition, text.isEmpty() ? text : html, widget, area);
}
