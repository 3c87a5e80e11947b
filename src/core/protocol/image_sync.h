#pragma once
// The image synchronisation: each image is cut into fixed chunks and, per tick, the first chunk
// that differs from the shadow is written.

#include "core/protocol/hid_report.h"

namespace korvel {

struct DspParams;
struct LinkState;
class Transmitter;

struct ChunkRange {
    int offset;
    int length;
};

// Channel image of size T: chunk 0 is offsets 0..54, then 56-byte chunks from 55 on.
int ChannelWriteChunkCount(int imageSize);
ChunkRange ChannelWriteChunk(int u, int imageSize);
// System image of size S: 56-byte chunks from 0.
int SystemWriteChunkCount(int imageSize);
ChunkRange SystemWriteChunk(int u, int imageSize);

// Builds the reports of one tick (at most one per image) and updates the shadows; a pending
// preset store goes on the first tick that finds no image write left. The encoders run first.
std::vector<Payload> ImageSyncTick(DspParams& p, LinkState& st);

// The number of image writes the model still owes the processor (chunks whose encoded bytes
// differ from the shadows), without touching the model.
int PendingImageWrites(const DspParams& p);

}  // namespace korvel
