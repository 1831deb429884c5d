#pragma once

#include <QString>

/// Sets a variable of this process until it goes.
class ScopedVariable
{
public:
    ScopedVariable(const char *name, const QString &value)
        : m_name(name)
        , m_former(qgetenv(name))
    {
        qputenv(name, value.toUtf8());
    }

    ~ScopedVariable() { m_former.isNull() ? qunsetenv(m_name) : qputenv(m_name, m_former); }

private:
    const char *m_name;
    QByteArray m_former;
};
