#pragma once
// The processor's preset memory: one flat byte array that holds the seven preset slots. The
// whole-device dump carries its first part, in blocks of kDeviceBlockBytes.
//
// Layout (a fact of this processor, opaque to the console): the numbered presets 1..6 come
// first, each a record of [name (20 bytes), channel image, system image]; the bytes after the
// sixth record up to the end of the dump region are unused (0xFF, erased flash). The Default
// slot 0 lies after the dump region, so a dump carries the six numbered presets (the dump
// command's argument is 6). On firmware before 191014 the dump region holds 522 blocks, too few
// for six records of a 16-channel-record model: there the records that do not fit run past the
// dump region and a dump carries only their first part.

#include <cstdint>
#include <span>
#include <vector>

#include "core/protocol/chunk_geometry.h"

namespace korvel::sim {

inline constexpr int kPresetSlots = 7;

class PresetMemory {
  public:
    PresetMemory(int channelSize, int systemSize, int firmwareDate);

    // Blocks of a dump: 522, 678 or 706 by firmware date.
    int blockCount() const { return blockCount_; }
    int recordSize() const { return recordSize_; }

    std::span<uint8_t> Name(int slot);
    std::span<uint8_t> Channel(int slot);
    std::span<uint8_t> System(int slot);
    std::span<const uint8_t> Name(int slot) const;

    // Block k of the dump region (k < blockCount()).
    std::span<const uint8_t> Block(int k) const;
    // Writes block k; a block number past the dump region is ignored (returns false).
    bool WriteBlock(int k, const uint8_t* bytes32);

    // The whole memory, every slot's record (the dump region and slot 0 after it).
    std::span<const uint8_t> Bytes() const { return bytes_; }
    std::span<uint8_t> Bytes() { return bytes_; }

    // Erases everything (0xFF); the caller writes the factory records.
    void Erase();

  private:
    int SlotOffset(int slot) const;

    int channelSize_;
    int systemSize_;
    int recordSize_;
    int blockCount_;
    int slot0Offset_;
    std::vector<uint8_t> bytes_;
};

}  // namespace korvel::sim
