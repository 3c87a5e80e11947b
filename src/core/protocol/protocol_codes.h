#pragma once
// Every code of the conversation with the processor: payload byte 0 of what the console sends
// (Command) and of what the processor or its boot loader sends back (Reply).

#include <cstdint>

namespace korvel {

enum class Command : uint8_t {
    DeviceInfo = 0x01,         // [01, kDeviceInfoKind]
    StorePreset = 0x0D,        // [0D, slot]
    Read = 0x0F,               // [0F, chunks, slot or kReadCurrent]
    SelectSource = 0x10,       // [10, source]
    ChannelImageWrite = 0x11,  // [11, offset hi, offset lo, n, n bytes]
    PresetName = 0x12,         // [12, slot, 20 bytes]
    GroupBlockRequest = 0x13,  // [13]
    StartFirmwareUpdate = 0x14,
    SystemImageWrite = 0x16,  // [16, offset hi, offset lo, n, n bytes]
    FactoryReset = 0x17,
    DumpPresets = 0x18,      // [18, kDumpNumberedPresets]
    ChannelName = 0x19,      // [19, output, 20 bytes]
    NamesRequest = 0x1A,     // [1A]
    DeletePresets = 0x1B,    // [1B, mask of presets 1..6, 0]
    FileChunk = 0x1C,        // [1C, block lo, block hi, 32 bytes]
    GroupBlockWrite = 0x1E,  // [1E, 0, 0, 36, 36 bytes]
    SetupWord = 0x1F,        // [1F, word bits 0..7, 8..15, 16..23]
    // Boot loader commands.
    LoaderAcknowledge = 0xFC,  // [FC]
    FirmwareChunk = 0xFD,      // [FD, chunk hi, chunk lo, 56 bytes]
    FirmwareChecksum = 0xFE,   // [FE, sum]
    FirmwareFinished = 0xFF,   // [FF]
};

enum class Reply : uint8_t {
    DeviceInfo = 0x01,      // [01, kDeviceInfoKind, 0, 14 identification bytes, source, ...]
    ChannelChunk = 0x04,    // [04, k, up to 32 bytes of the channel image]
    PresetStored = 0x0A,    // [0A]
    PresetName = 0x0D,      // [0D, slot, 20 bytes]
    SystemChunk = 0x0E,     // [0E, k, up to 56 bytes of the system image]
    ChannelName = 0x0F,     // [0F, output, 20 bytes]
    PresetsDeleted = 0x10,  // [10]
    DumpChunk = 0x11,       // [11, block lo, block hi, 32 bytes]
    LoadRequest = 0x12,     // [12, lo, hi of the block just written]
    GroupBlock = 0x13,      // [13, 0, 36 bytes]
    // Boot loader replies.
    LoaderReady = 0xFE,      // [FE]
    FirmwareRequest = 0xFF,  // [FF, chunk hi, chunk lo], or [FF, FF, FF] when finished
};

constexpr uint8_t Code(Command c) {
    return static_cast<uint8_t>(c);
}
constexpr uint8_t Code(Reply r) {
    return static_cast<uint8_t>(r);
}

// Byte 1 of the device information request and of its reply.
inline constexpr uint8_t kDeviceInfoKind = 0x02;
// Slot byte of a read that reads the settings in use as they are.
inline constexpr uint8_t kReadCurrent = 0xFF;
// Argument of the dump command: the numbered presets.
inline constexpr uint8_t kDumpNumberedPresets = 6;
// While the boot loader runs, commands up to this code (those of the running processor) are
// not sent.
inline constexpr uint8_t kLastProcessorCommand = 0x21;
// Byte of a firmware request whose chunk number (both bytes) says the loader took the image.
inline constexpr uint8_t kLoaderFinishedByte = 0xFF;

}  // namespace korvel
