#include "ui/PlainText.h"

#include "core/Unicode.h"

#include <QToolTip>

QString PlainText::withoutMnemonic(QString text)
{
    return text.replace('&', "&&").replace('\t', ' ');
}

void PlainText::showToolTip(QPoint globalPosition, const QString &text, QWidget *widget, const QRect &area)
{
    constexpr qsizetype longestUnwrapped = 90;
    // More than a screen holds: the rest of a very long text would only take time to lay out.
    constexpr qsizetype longestShown = 3000;
    const QString shown = text.size() > longestShown ? Unicode::prefix(text, longestShown) + "…" : text;
    const QString html = QString("<p style=\"white-space:%1\">%2</p>")
                             .arg(shown.size() > longestUnwrapped ? "pre-wrap" : "pre", shown.toHtmlEscaped());
    QToolTip::showText(globalPosition, text.isEmpty() ? text : html, widget, area);
}
