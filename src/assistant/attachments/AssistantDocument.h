#pragma once

#include <QString>
#include <QUuid>

/// An attached file as the model reads it: plain text.
struct AssistantDocument
{
    QUuid id = QUuid::createUuid();
    QString name;
    QString text;
    bool truncated = false; ///< The text is only the beginning of the file's.

    bool operator==(const AssistantDocument &) const = default;
};
