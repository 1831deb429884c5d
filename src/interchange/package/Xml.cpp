#include "interchange/package/Xml.h"

namespace {

bool isAllowed(QStringView text, qsizetype index)
{
    const QChar unit = text[index];
    if (unit.isHighSurrogate())
        return index + 1 < text.size() && text[index + 1].isLowSurrogate();
    if (unit.isLowSurrogate())
        return index > 0 && text[index - 1].isHighSurrogate();
    if (unit < u' ')
        return unit == u'\t' || unit == u'\n' || unit == u'\r';
    return unit.unicode() != 0xFFFE && unit.unicode() != 0xFFFF;
}

/// The opening tag, short of its last bracket.
QString start(const char *name, const Xml::Attributes &attributes)
{
    QString tag = '<' + QString::fromLatin1(name);
    for (const Xml::Attribute &attribute : attributes)
        tag.append(' ').append(QLatin1String(attribute.name)).append("=\"" + Xml::escaped(attribute.value) + '"');
    return tag;
}

}

Xml::Attribute::Attribute(const char *name, QString value)
    : name(name)
    , value(std::move(value))
{
}

Xml::Attribute::Attribute(const char *name, int value)
    : Attribute(name, QString::number(value))
{
}

QString Xml::escaped(QStringView text)
{
    QString allowed;
    allowed.reserve(text.size());
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (isAllowed(text, index))
            allowed += text[index];
    }
    return allowed.toHtmlEscaped();
}

QString Xml::element(const char *name, const Attributes &attributes, const QString &content)
{
    return opening(name, attributes).append(content).append(closing(name));
}

QString Xml::element(const char *name, const QString &content)
{
    return element(name, {}, content);
}

QString Xml::empty(const char *name, const Attributes &attributes)
{
    return start(name, attributes) + QLatin1String("/>");
}

QString Xml::opening(const char *name, const Attributes &attributes)
{
    return start(name, attributes).append('>');
}

QString Xml::closing(const char *name)
{
    return QLatin1String("</") + QString::fromLatin1(name) + '>';
}
