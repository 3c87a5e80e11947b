/*
 * Sends the model's settings to the processor by comparing freshly encoded images with shadows of
 * what it holds. Each tick encodes the channel and system images and walks their write chunks in
 * order. It emits a write for the first chunk that SyncRange reports changed, then does the same
 * for the group block when it is valid. Since each image sends at most one chunk per tick,
 * repeated ticks drain the differences. PendingImageWrites counts what is left by running ticks on
 * a copy.
 */
#include "core/protocol/image_sync.h"

#include <algorithm>
#include <memory>

#include "core/image/codecs.h"
#include "core/model/device_model.h"
#include "core/model/dsp_params.h"
#include "core/protocol/chunk_geometry.h"
#include "core/protocol/commands.h"
#include "core/sync/link_state.h"

namespace korvel {

namespace {
constexpr int kChunk = kImageWriteChunkBytes;
}  // namespace

// Example: a 110-byte image counts as 111, so ChunkCount(111, 56) = 2.
int ChannelWriteChunkCount(int imageSize) {
    // The first chunk is one byte short: the image counts as one byte longer.
    return ChunkCount(imageSize + 1, kChunk);
}

// A chunk after the first starts at 56u - 1. With size 110, chunk 0 is offset 0, length 55, and
// chunk 1, the last, is offset 55, length 55, ending at imageSize - 1.
ChunkRange ChannelWriteChunk(int u, int imageSize) {
    if (u == 0)
        return {0, kChunk - 1};
    const int start = kChunk * u - 1;
    const int end =
        u == ChannelWriteChunkCount(imageSize) - 1 ? imageSize - 1 : kChunk * u + kChunk - 2;
    return {start, end - start + 1};
}

int SystemWriteChunkCount(int imageSize) {
    return ChunkCount(imageSize, kChunk);
}

// The last chunk is clipped to the image: with size 100, chunk 1 is offset 56, length 44.
ChunkRange SystemWriteChunk(int u, int imageSize) {
    const int start = kChunk * u;
    const int end = std::min(kChunk * u + kChunk - 1, imageSize - 1);
    return {start, end - start + 1};
}

std::vector<Payload> ImageSyncTick(DspParams& p, LinkState& st) {
    std::vector<Payload> out;
    EncodeChannelImage(p);
    const int t = ChannelImageSize(p.modelIndex, p.firmwareDate);
    for (int u = 0; u < ChannelWriteChunkCount(t); ++u) {
        const ChunkRange c = ChannelWriteChunk(u, t);
        // The break keeps this to one write per image per tick; later changed chunks wait for
        // later ticks.
        if (p.images.channel.SyncRange(c.offset, c.length)) {
            out.push_back(cmd::ChannelImageWrite(static_cast<uint16_t>(c.offset),
                                                 p.images.channel.work.data() + c.offset,
                                                 c.length));
            break;
        }
    }
    EncodeSystemImage(p);
    const int s = SystemImageSize(p.modelIndex, p.firmwareDate);
    for (int u = 0; u < SystemWriteChunkCount(s); ++u) {
        const ChunkRange c = SystemWriteChunk(u, s);
        if (p.images.system.SyncRange(c.offset, c.length)) {
            out.push_back(cmd::SystemImageWrite(static_cast<uint16_t>(c.offset),
                                                p.images.system.work.data() + c.offset, c.length));
            break;
        }
    }
    // The group block is encoded and compared only once groupBlockValid is set.
    if (p.images.groupBlockValid) {
        EncodeGroupBlock(p);
        if (p.images.group.SyncRange(0, kGroupBlockSize)) {
            out.push_back(cmd::GroupBlockWrite(p.images.group.work.data()));
        }
    }
    // The store waits for a tick that finds nothing left to write: the processor stores the
    // settings it holds, and they must be the model's whole.
    if (st.storePresetPending && out.empty()) {
        st.storePresetPending = false;
        out.push_back(cmd::StorePreset(st.storePresetSlot));
    }
    return out;
}

// Ticks run on a heap copy until one returns nothing, adding up to three writes per tick. The loop
// ends only because SyncRange brings the copy's shadows into line with its encoded images.
int PendingImageWrites(const DspParams& p) {
    auto copy = std::make_unique<DspParams>(p);
    LinkState st;
    int count = 0;
    for (;;) {
        const int n = static_cast<int>(ImageSyncTick(*copy, st).size());
        if (n == 0)
            return count;
        count += n;
    }
}

}  // namespace korvel
