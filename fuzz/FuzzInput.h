#pragma once

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>

/// How a fuzzer's bytes become the arguments of the code under test.
namespace FuzzInput {

/// The first byte chooses one of `count` kinds of input; the rest is the input itself.
struct Choice
{
    std::size_t kind = 0;
    QByteArray bytes;
};

inline Choice chosen(const std::uint8_t *data, std::size_t size, std::size_t count)
{
    if (size == 0)
        return {};
    return {data[0] % count, QByteArray(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1))};
}

/// The bytes cut at each zero byte, padded with empty parts up to `count`; the last part keeps any further zeros.
inline QList<QByteArray> parts(const QByteArray &bytes, qsizetype count)
{
    QList<QByteArray> result;
    qsizetype start = 0;
    while (result.size() < count - 1) {
        const qsizetype end = bytes.indexOf('\0', start);
        if (end < 0)
            break;
        result.append(bytes.sliced(start, end - start));
        start = end + 1;
    }
    result.append(bytes.sliced(start));
    while (result.size() < count)
        result.append(QByteArray());
    return result;
}

}
