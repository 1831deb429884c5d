#pragma once

#include "core/JSONValue.h"

/// Assembles ChatGPT's answer from the lines of its server-sent events.
/// A refusal is an `OAuthServiceError`; any other failure is a `UserError`.
class ChatGPTEventStream
{
public:
    /// Takes one line, without its line end.
    void consume(const QString &line);

    /// Takes a whole response, as the last event carries it.
    void complete(const JSONValue &response);

    [[nodiscard]] bool isFinished() const { return m_isFinished; }

    /// Throws unless the answer was completed and says something: half a proposal is worse than none.
    [[nodiscard]] QString result() const;

private:
    struct Event
    {
        QString name;
        QByteArrayList dataLines;
        qint64 dataBytes = 0;
    };

    void addData(const QString &field);
    void dispatch(const Event &event);
    void addText(const QString &text);

    Event m_event;
    QString m_outputText;
    qint64 m_outputBytes = 0;
    bool m_isFinished = false;
};
