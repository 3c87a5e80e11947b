/*
 * Lays out the preset memory as one byte vector. Numbered slots 1 to 6 are records placed back to
 * back from offset 0, and slot 0 lies after the dump region. Dump block k maps directly to byte k
 * × kDeviceBlockBytes, so block reads and writes see the numbered records as raw bytes.
 */
#include "sim/sim_preset_memory.h"

#include <algorithm>
#include <cstring>

#include "core/protocol/file_transfer.h"

namespace korvel::sim {

namespace {
constexpr int kNameBytes = 20;
constexpr int kNumberedSlots = 6;
}  // namespace

PresetMemory::PresetMemory(int channelSize, int systemSize, int firmwareDate)
    : channelSize_(channelSize),
      systemSize_(systemSize),
      recordSize_(kNameBytes + channelSize + systemSize),
      // The same block count as the format line of the console's whole-device file.
      blockCount_((DeviceFileFormat(firmwareDate) - 2) / kDeviceBlockBytes) {
    const int dumpBytes = blockCount_ * kDeviceBlockBytes;
    // Slot 0 starts at the end of the dump region, or after the sixth record when six records are
    // longer than the dump region. Slot 6 ends at 6 × recordSize, so it never overlaps slot 0.
    slot0Offset_ = std::max(dumpBytes, kNumberedSlots * recordSize_);
    // The memory ends exactly after slot 0's record and starts as 0xFF, like erased flash.
    bytes_.assign(static_cast<std::size_t>(slot0Offset_ + recordSize_), 0xFF);
}

int PresetMemory::SlotOffset(int slot) const {
    // Slot 1 is at offset 0, slot 2 at one record, and slot 6 at five records.
    return slot == 0 ? slot0Offset_ : (slot - 1) * recordSize_;
}

std::span<uint8_t> PresetMemory::Name(int slot) {
    return {bytes_.data() + SlotOffset(slot), static_cast<std::size_t>(kNameBytes)};
}

std::span<const uint8_t> PresetMemory::Name(int slot) const {
    return {bytes_.data() + SlotOffset(slot), static_cast<std::size_t>(kNameBytes)};
}

std::span<uint8_t> PresetMemory::Channel(int slot) {
    return {bytes_.data() + SlotOffset(slot) + kNameBytes, static_cast<std::size_t>(channelSize_)};
}

std::span<uint8_t> PresetMemory::System(int slot) {
    return {bytes_.data() + SlotOffset(slot) + kNameBytes + channelSize_,
            static_cast<std::size_t>(systemSize_)};
}

std::span<const uint8_t> PresetMemory::Block(int k) const {
    return {bytes_.data() + static_cast<std::size_t>(k) * kDeviceBlockBytes,
            static_cast<std::size_t>(kDeviceBlockBytes)};
}

bool PresetMemory::WriteBlock(int k, const uint8_t* bytes32) {
    // The block number comes from a received report, and anything outside the dump region is
    // refused before the copy.
    if (k < 0 || k >= blockCount_)
        return false;
    std::memcpy(bytes_.data() + static_cast<std::size_t>(k) * kDeviceBlockBytes, bytes32,
                kDeviceBlockBytes);
    return true;
}

void PresetMemory::Erase() {
    std::fill(bytes_.begin(), bytes_.end(), 0xFF);
}

}  // namespace korvel::sim
