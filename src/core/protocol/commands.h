#pragma once
// Builders of every command the console sends (payload byte 0 is the command byte).

#include <cstdint>
#include <string>

#include "core/protocol/hid_report.h"

namespace korvel::cmd {

inline constexpr uint8_t kReadCurrent = 0xFF;

// Commands that change what the processor holds (writes, names, source, setup, presets), as
// opposed to requests: a lost one is a lost change.
bool ChangesProcessor(uint8_t command);

Payload DeviceInfoRequest();                                                // 0x01
Payload StorePreset(uint8_t preset);                                        // 0x0D
Payload ReadRequest(uint8_t chunks, uint8_t preset);                        // 0x0F
Payload SelectSource(uint8_t source);                                       // 0x10
Payload ChannelImageWrite(uint16_t offset, const uint8_t* bytes, int len);  // 0x11
Payload PresetName(uint8_t preset, const uint8_t* name20);                  // 0x12
Payload GroupBlockRequest();                                                // 0x13
Payload StartFirmwareUpdate();                                              // 0x14
Payload SystemImageWrite(uint16_t offset, const uint8_t* bytes, int len);   // 0x16
Payload FactoryReset();                                                     // 0x17
Payload DumpPresets();                                                      // 0x18
Payload ChannelName(uint8_t output, const uint8_t* name20);                 // 0x19
Payload NamesRequest();                                                     // 0x1A
Payload DeletePresets(uint8_t mask);                                        // 0x1B
Payload FileChunk(uint16_t chunk, const uint8_t* bytes32);                  // 0x1C
Payload GroupBlockWrite(const uint8_t* bytes36);                            // 0x1E
Payload SetupWordWrite(uint32_t word);                                      // 0x1F
Payload LoaderAcknowledge();                                                // 0xFC
Payload FirmwareChunk(uint16_t chunk, const uint8_t* bytes56);              // 0xFD
Payload FirmwareChecksum(uint8_t sum);                                      // 0xFE
Payload FirmwareFinished();                                                 // 0xFF

// The setup word: power-save seconds in bits 9..18, enable in bit 8, auto-mute in 0..3.
uint32_t SetupWord(int powerSaveSeconds, bool powerSaveEnabled, int autoMute);
// Source code sent for position i (0-based) of the model's source list.
uint8_t SourceCodeForListPosition(int i, int modelIndex);

}  // namespace korvel::cmd
