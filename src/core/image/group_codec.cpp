/*
 * Reads and writes the group block: a reserved word, the sub-channel mask and one delay-group word
 * per output, all big-endian (4 + 2 * 16 = 36 bytes).
 */
#include <cstdint>

#include "core/image/codecs.h"
#include "core/model/dsp_params.h"

namespace korvel {

void DecodeGroupBlock(DspParams& p) {
    const uint8_t* g = p.images.group.work.data();
    auto word = [g](int at) { return static_cast<uint16_t>(g[at] << 8 | g[at + 1]); };
    p.groupReserved = word(0);
    p.subChannelMask = word(2);
    for (int d = 0; d < kMaxOutputs; ++d)
        p.delayGroups[d] = word(4 + 2 * d);
    p.images.groupBlockValid = true;
}

void EncodeGroupBlock(DspParams& p) {
    // Nothing is written until a decode has marked the block valid, so a block that was never
    // received stays untouched.
    if (!p.images.groupBlockValid)
        return;
    uint8_t* g = p.images.group.work.data();
    auto put = [g](int at, uint16_t v) {
        g[at] = static_cast<uint8_t>(v >> 8);
        g[at + 1] = static_cast<uint8_t>(v);
    };
    put(0, p.groupReserved);
    put(2, p.subChannelMask);
    for (int d = 0; d < kMaxOutputs; ++d)
        put(4 + 2 * d, p.delayGroups[d]);
}

}  // namespace korvel
