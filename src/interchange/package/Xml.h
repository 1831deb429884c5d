#pragma once

#include <QList>
#include <QString>

/// Writes XML as text, without white space between elements.
namespace Xml {

struct Attribute
{
    Attribute(const char *name, QString value);
    Attribute(const char *name, int value);

    const char *name;
    QString value;
};

using Attributes = QList<Attribute>;

/// Plain text made fit for an element or an attribute, without the characters that XML has no place for.
[[nodiscard]] QString escaped(QStringView text);

/// The content is XML already; attribute values are plain text.
[[nodiscard]] QString element(const char *name, const Attributes &attributes, const QString &content);
[[nodiscard]] QString element(const char *name, const QString &content);
[[nodiscard]] QString empty(const char *name, const Attributes &attributes = {});

/// The two tags of an element too large to be copied: its content is written between them, straight into the file.
[[nodiscard]] QString opening(const char *name, const Attributes &attributes = {});
[[nodiscard]] QString closing(const char *name);

}
