#include "core/protocol/commands.h"

#include "core/model/model_io.h"

namespace korvel::cmd {

namespace {

Payload ImageWrite(uint8_t code, uint16_t offset, const uint8_t* bytes, int len) {
    Payload p;
    p.reserve(4 + static_cast<size_t>(len));
    for (uint8_t head : {code, static_cast<uint8_t>(offset >> 8),
                         static_cast<uint8_t>(offset & 0xFF), static_cast<uint8_t>(len)})
        p.push_back(head);
    p.insert(p.end(), bytes, bytes + len);
    return p;
}

Payload WithBytes(Payload head, const uint8_t* bytes, int len) {
    head.insert(head.end(), bytes, bytes + len);
    return head;
}

}  // namespace

Payload DeviceInfoRequest() {
    return {0x01, 0x02};
}
Payload StorePreset(uint8_t preset) {
    return {0x0D, preset};
}
Payload ReadRequest(uint8_t chunks, uint8_t preset) {
    return {0x0F, chunks, preset};
}
Payload SelectSource(uint8_t source) {
    return {0x10, source};
}
Payload ChannelImageWrite(uint16_t offset, const uint8_t* bytes, int len) {
    return ImageWrite(0x11, offset, bytes, len);
}
Payload PresetName(uint8_t preset, const uint8_t* name20) {
    return WithBytes({0x12, preset}, name20, 20);
}
Payload GroupBlockRequest() {
    return {0x13};
}
Payload StartFirmwareUpdate() {
    return {0x14};
}
Payload SystemImageWrite(uint16_t offset, const uint8_t* bytes, int len) {
    return ImageWrite(0x16, offset, bytes, len);
}
Payload FactoryReset() {
    return {0x17};
}
Payload DumpPresets() {
    return {0x18, 6};
}
Payload ChannelName(uint8_t output, const uint8_t* name20) {
    return WithBytes({0x19, output}, name20, 20);
}
Payload NamesRequest() {
    return {0x1A};
}
Payload DeletePresets(uint8_t mask) {
    return {0x1B, mask, 0};
}
Payload FileChunk(uint16_t chunk, const uint8_t* bytes32) {
    return WithBytes({0x1C, static_cast<uint8_t>(chunk & 0xFF), static_cast<uint8_t>(chunk >> 8)},
                     bytes32, 32);
}
Payload GroupBlockWrite(const uint8_t* bytes36) {
    return ImageWrite(0x1E, 0, bytes36, 36);
}
Payload SetupWordWrite(uint32_t w) {
    return {0x1F, static_cast<uint8_t>(w & 0xFF), static_cast<uint8_t>((w >> 8) & 0xFF),
            static_cast<uint8_t>((w >> 16) & 0xFF)};
}
Payload LoaderAcknowledge() {
    return {0xFC};
}
Payload FirmwareChunk(uint16_t chunk, const uint8_t* bytes56) {
    return WithBytes({0xFD, static_cast<uint8_t>(chunk >> 8), static_cast<uint8_t>(chunk & 0xFF)},
                     bytes56, 56);
}
Payload FirmwareChecksum(uint8_t sum) {
    return {0xFE, sum};
}
Payload FirmwareFinished() {
    return {0xFF};
}

uint32_t SetupWord(int powerSaveSeconds, bool powerSaveEnabled, int autoMute) {
    return (static_cast<uint32_t>(powerSaveSeconds) << 9) | (powerSaveEnabled ? 1u << 8 : 0u) |
           (static_cast<uint32_t>(autoMute) & 0x0F);
}

bool ChangesProcessor(uint8_t command) {
    switch (command) {
        case 0x0D:  // store preset
        case 0x10:  // source
        case 0x11:  // channel image write
        case 0x12:  // preset name
        case 0x16:  // system image write
        case 0x17:  // factory reset
        case 0x19:  // channel name
        case 0x1B:  // delete presets
        case 0x1E:  // group block write
        case 0x1F:  // setup word
            return true;
        default:
            return false;
    }
}

uint8_t SourceCodeForListPosition(int i, int modelIndex) {
    return SourceCodeAt(modelIndex, i);
}

}  // namespace korvel::cmd
