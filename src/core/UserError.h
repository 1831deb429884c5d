#pragma once

#include <QString>

#include <exception>

/// A failure whose French message is shown to the teacher as it stands.
/// Thrown where it is detected, caught at the action that the teacher asked for.
class UserError : public std::exception
{
public:
    explicit UserError(QString message)
        : m_message(std::move(message))
        , m_utf8(m_message.toUtf8())
    {
    }

    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
