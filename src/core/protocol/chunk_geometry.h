#pragma once
// How each image travels in chunks: the bytes one chunk carries, per image and direction.

#include <cstdint>

namespace korvel {

// A read streams the channel image in 32-byte chunks and the system image in 56-byte chunks;
// the last chunk of each carries what is left.
inline constexpr int kChannelChunkBytes = 32;
inline constexpr int kSystemChunkBytes = 56;
// Image writes carry up to 56 bytes; the channel image's first write carries one byte less, so
// its later chunks start one byte before a multiple of 56.
inline constexpr int kImageWriteChunkBytes = 56;
// A whole-device dump or load moves 32-byte blocks.
inline constexpr int kDeviceBlockBytes = 32;
// A firmware chunk carries 56 bytes, the data after the image's end filled with the fill byte
// (erased flash).
inline constexpr int kFirmwareChunkBytes = 56;
inline constexpr uint8_t kFirmwareFillByte = 0xFF;

// The number of chunks of chunkBytes each that carry size bytes (the last one may be short).
constexpr int ChunkCount(int size, int chunkBytes) {
    return (size + chunkBytes - 1) / chunkBytes;
}

}  // namespace korvel
