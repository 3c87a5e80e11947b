#pragma once
// Builders of every command the console sends (payload byte 0 is the command byte).

#include <cstdint>
#include <string>

#include "core/protocol/hid_report.h"
#include "core/protocol/protocol_codes.h"

namespace korvel::cmd {

using ::korvel::kReadCurrent;

// Commands that change what the processor holds (writes, names, source, setup, presets), as
// opposed to requests: a lost one is a lost change.
bool ChangesProcessor(uint8_t command);

Payload DeviceInfoRequest();
Payload StorePreset(uint8_t preset);
Payload ReadRequest(uint8_t chunks, uint8_t preset);
Payload SelectSource(uint8_t source);
Payload ChannelImageWrite(uint16_t offset, const uint8_t* bytes, int len);
Payload PresetName(uint8_t preset, const uint8_t* name20);
Payload GroupBlockRequest();
Payload StartFirmwareUpdate();
Payload SystemImageWrite(uint16_t offset, const uint8_t* bytes, int len);
Payload FactoryReset();
Payload DumpPresets();
Payload ChannelName(uint8_t output, const uint8_t* name20);
Payload NamesRequest();
Payload DeletePresets(uint8_t mask);
Payload FileChunk(uint16_t chunk, const uint8_t* bytes32);
Payload GroupBlockWrite(const uint8_t* bytes36);
Payload SetupWordWrite(uint32_t word);
Payload LoaderAcknowledge();
Payload FirmwareChunk(uint16_t chunk, const uint8_t* bytes56);
Payload FirmwareChecksum(uint8_t sum);
Payload FirmwareFinished();

// The setup word: power-save seconds in bits 9..18, enable in bit 8, auto-mute in 0..3.
uint32_t SetupWord(int powerSaveSeconds, bool powerSaveEnabled, int autoMute);
// Source code sent for position i (0-based) of the model's source list.
uint8_t SourceCodeForListPosition(int i, int modelIndex);

}  // namespace korvel::cmd
