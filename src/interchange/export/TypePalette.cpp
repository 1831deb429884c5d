/*
 * Blends a learning type's base colour with white or black, channel by channel, to get the four
 * hex strings of its palette.
 */
#include "interchange/export/TypePalette.h"

#include "model/TypeColors.h"

#include <cmath>

namespace {

constexpr int black = 0;
constexpr int white = 255;

// Each channel moves by `share` towards the target and is rounded: 100 towards 255 at 0.84 gives
// 230, or "E6". A share of 0 leaves the colour as it is.
QString mixed(quint32 color, int towards, double share)
{
    QByteArray channels;
    for (const int shift : {16, 8, 0}) {
        const int channel = int((color >> shift) & 0xFF);
        channels += char(std::lround((towards - channel) * share + channel));
    }
    return channels.toHex().toUpper();
}

}

TypePalette TypePalette::of(const QString &type)
{
    const quint32 color = StudioStyle::hex(type);
    return {.accent = mixed(color, white, 0),
            .tint = mixed(color, white, 0.84),
            .wash = mixed(color, white, 0.93),
            .deep = mixed(color, black, 0.55)};
}
