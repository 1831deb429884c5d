#pragma once

#include "discovery/HelpTopic.h"

#include <QMap>
#include <QRegularExpression>

/// The rows of a help page's tables of two columns, as the teacher reads them: the first cell and the second.
inline QMap<QString, QString> helpPageRows(HelpTopic topic)
{
    static const QRegularExpression row("<tr><td>(.*?)</td><td>(.*?)</td>");
    static const QRegularExpression tag("<[^>]+>");
    QMap<QString, QString> rows;
    for (const QRegularExpressionMatch &match : row.globalMatch(HelpTopics::page(topic)))
        rows.insert(QString(match.captured(1)).remove(tag),
                    QString(match.captured(2)).remove(tag).replace("&amp;", "&"));
    return rows;
}
