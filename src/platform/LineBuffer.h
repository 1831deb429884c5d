#pragma once

#include <QByteArray>

#include <optional>

/// Cuts a stream into lines, wherever its chunks happen to end. No byte is searched twice.
class LineBuffer
{
public:
    void append(const QByteArray &bytes);

    /// The next complete line, without its line feed.
    [[nodiscard]] std::optional<QByteArray> takeLine();

    /// What has not been taken yet.
    [[nodiscard]] QByteArrayView rest() const { return QByteArrayView(m_bytes).sliced(m_start); }

private:
    QByteArray m_bytes;
    qsizetype m_start = 0;
    qsizetype m_searched = 0;
};
