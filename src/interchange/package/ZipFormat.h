#pragma once

#include <QtGlobal>

/// What the reader and the writer of ZIP archives agree on.
namespace ZipFormat {

constexpr quint32 localSignature = 0x04034B50;
constexpr quint32 centralSignature = 0x02014B50;
constexpr quint32 endSignature = 0x06054B50;

constexpr quint16 stored = 0;
constexpr quint16 deflated = 8;

}
