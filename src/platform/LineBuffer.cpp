/*
 * Joins chunks and hands out complete lines, discarding the taken bytes only when the next chunk
 * arrives.
 */
#include "platform/LineBuffer.h"

void LineBuffer::append(const QByteArray &bytes)
{
    // This must come before the start is reset: with 3 bytes taken and 8 searched, the search
    // resumes at 5.
    m_searched -= m_start;
    m_bytes.remove(0, std::exchange(m_start, 0));
    m_bytes += bytes;
}

std::optional<QByteArray> LineBuffer::takeLine()
{
    const qsizetype end = m_bytes.indexOf('\n', m_searched);
    if (end < 0) {
        m_searched = m_bytes.size();
        return std::nullopt;
    }
    QByteArray line = m_bytes.sliced(m_start, end - m_start);
    m_start = m_searched = end + 1;
    return line;
}
