/*
 * Builds each command's payload as a byte vector: byte 0 is the command code, and the arguments
 * follow in a fixed order. The image writes share one helper that puts a four-byte head before the
 * data. That head is the code, the offset's high byte, its low byte, then the length. Name, file
 * and firmware chunk commands use a second helper, which appends a fixed count of bytes to a short
 * head. The setup word is packed here, and the code also says which command codes change the
 * processor's settings.
 */
#include "core/protocol/commands.h"

#include "core/model/model_io.h"
#include "core/protocol/chunk_geometry.h"

namespace korvel::cmd {

namespace {

// The length travels in one byte, and the head takes 4 of the 62 payload bytes, so len can be at
// most 58; the 56-byte write chunks fit. The offset goes high byte first: offset 300 (0x012C) is
// sent as 0x01, 0x2C.
Payload ImageWrite(Command command, uint16_t offset, const uint8_t* bytes, int len) {
    Payload p;
    p.reserve(4 + static_cast<size_t>(len));
    for (uint8_t head : {Code(command), static_cast<uint8_t>(offset >> 8),
                         static_cast<uint8_t>(offset & 0xFF), static_cast<uint8_t>(len)})
        p.push_back(head);
    p.insert(p.end(), bytes, bytes + len);
    return p;
}

// Reads exactly len bytes from bytes, so the caller must hold that many: 20 for names, 32 for file
// chunks, 56 for firmware chunks.
Payload WithBytes(Payload head, const uint8_t* bytes, int len) {
    head.insert(head.end(), bytes, bytes + len);
    return head;
}

}  // namespace

Payload DeviceInfoRequest() {
    return {Code(Command::DeviceInfo), kDeviceInfoKind};
}
Payload StorePreset(uint8_t preset) {
    return {Code(Command::StorePreset), preset};
}
Payload ReadRequest(uint8_t chunks, uint8_t preset) {
    return {Code(Command::Read), chunks, preset};
}
Payload SelectSource(uint8_t source) {
    return {Code(Command::SelectSource), source};
}
Payload ChannelImageWrite(uint16_t offset, const uint8_t* bytes, int len) {
    return ImageWrite(Command::ChannelImageWrite, offset, bytes, len);
}
Payload PresetName(uint8_t preset, const uint8_t* name20) {
    return WithBytes({Code(Command::PresetName), preset}, name20, 20);
}
Payload GroupBlockRequest() {
    return {Code(Command::GroupBlockRequest)};
}
Payload StartFirmwareUpdate() {
    return {Code(Command::StartFirmwareUpdate)};
}
Payload SystemImageWrite(uint16_t offset, const uint8_t* bytes, int len) {
    return ImageWrite(Command::SystemImageWrite, offset, bytes, len);
}
Payload FactoryReset() {
    return {Code(Command::FactoryReset)};
}
Payload DumpPresets() {
    return {Code(Command::DumpPresets), kDumpNumberedPresets};
}
Payload ChannelName(uint8_t output, const uint8_t* name20) {
    return WithBytes({Code(Command::ChannelName), output}, name20, 20);
}
Payload NamesRequest() {
    return {Code(Command::NamesRequest)};
}
// The trailing zero is always sent after the mask.
Payload DeletePresets(uint8_t mask) {
    return {Code(Command::DeletePresets), mask, 0};
}
// The chunk number goes low byte first, unlike the image writes and FirmwareChunk: chunk 300 is
// sent as 0x2C, 0x01. The payload is 3 + 32 = 35 bytes.
Payload FileChunk(uint16_t chunk, const uint8_t* bytes32) {
    return WithBytes({Code(Command::FileChunk), static_cast<uint8_t>(chunk & 0xFF),
                      static_cast<uint8_t>(chunk >> 8)},
                     bytes32, kDeviceBlockBytes);
}
// Reuses the image-write head with offset 0 and length 36, which gives [1E, 0, 0, 36, 36 bytes], a
// 40-byte payload.
Payload GroupBlockWrite(const uint8_t* bytes36) {
    return ImageWrite(Command::GroupBlockWrite, 0, bytes36, 36);
}
// Only bits 0..23 of w are sent, low byte first; anything above bit 23 is dropped.
Payload SetupWordWrite(uint32_t w) {
    return {Code(Command::SetupWord), static_cast<uint8_t>(w & 0xFF),
            static_cast<uint8_t>((w >> 8) & 0xFF), static_cast<uint8_t>((w >> 16) & 0xFF)};
}
Payload LoaderAcknowledge() {
    return {Code(Command::LoaderAcknowledge)};
}
// The chunk number goes high byte first; the payload is 3 + 56 = 59 bytes.
Payload FirmwareChunk(uint16_t chunk, const uint8_t* bytes56) {
    return WithBytes({Code(Command::FirmwareChunk), static_cast<uint8_t>(chunk >> 8),
                      static_cast<uint8_t>(chunk & 0xFF)},
                     bytes56, kFirmwareChunkBytes);
}
Payload FirmwareChecksum(uint8_t sum) {
    return {Code(Command::FirmwareChecksum), sum};
}
Payload FirmwareFinished() {
    return {Code(Command::FirmwareFinished)};
}

// autoMute is cut to its low four bits, while the seconds are shifted without a mask. Example: 600
// seconds, enabled, autoMute 3 gives 0x4B000 | 0x100 | 3 = 0x4B103, which SetupWordWrite sends as
// 0x03, 0xB1, 0x04.
uint32_t SetupWord(int powerSaveSeconds, bool powerSaveEnabled, int autoMute) {
    return (static_cast<uint32_t>(powerSaveSeconds) << 9) | (powerSaveEnabled ? 1u << 8 : 0u) |
           (static_cast<uint32_t>(autoMute) & 0x0F);
}

// Any byte is cast to Command. Requests, boot loader commands and values with no enumerator all
// fall to false.
bool ChangesProcessor(uint8_t command) {
    switch (static_cast<Command>(command)) {
        case Command::StorePreset:
        case Command::SelectSource:
        case Command::ChannelImageWrite:
        case Command::PresetName:
        case Command::SystemImageWrite:
        case Command::FactoryReset:
        case Command::ChannelName:
        case Command::DeletePresets:
        case Command::GroupBlockWrite:
        case Command::SetupWord:
            return true;
        default:
            return false;
    }
}

// Passes the model index first and the position second, the reverse of this function's own
// argument order.
uint8_t SourceCodeForListPosition(int i, int modelIndex) {
    return SourceCodeAt(modelIndex, i);
}

}  // namespace korvel::cmd
