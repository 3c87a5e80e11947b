#pragma once
// The table of processor models and the traits derived from model and firmware date.

#include <cstdint>
#include <string>

#include "core/model/firmware_features.h"

namespace korvel {

struct DspParams;

// The firmware date until a processor reports its own: offline the window offers the functions
// of current firmware.
inline constexpr int kStartFirmwareDate = 211212;

// ModelIndex values are not contiguous: 0, 1, 2, 3, 4, 10, 12, 13 (the rows of the model table).
bool IsKnownModelIndex(int modelIndex);
// Model letter (device information byte 5) and sub-model letter (byte 4) to ModelIndex.
int ModelIndexFromLetters(char modelLetter, char subModelLetter);
int OutputCount(int modelIndex);
// "6Ch", "8Ch", "12Ch", "10Ch", "6_10Ch", "16Ch", "9Ch", "14Ch".
std::string LayoutKey(int modelIndex);
std::string DisplayName(int modelIndex, bool plus, bool variantB);

int ChannelImageSize(int modelIndex, int firmwareDate);
int ChannelRecordCount(int modelIndex, int firmwareDate);
int SystemImageSize(int modelIndex, int firmwareDate);
int MaxDelay(int modelIndex, int firmwareDate);
// Link masks, curve mask and bridge flags are carried by the system image.
bool HasLinkData(int firmwareDate);
// Outputs 13..16 and inputs High 9..12 are taken from the images (else forced to defaults).
bool HasFullOutputs(int modelIndex, int firmwareDate);
// Number of 32-byte chunks of a channel image read (command 0x0F).
int ReadChunkCount(int modelIndex, int firmwareDate);

// Parses six ASCII digits yymmdd; returns 0 when any of them is not a digit.
int ParseFirmwareDate(const uint8_t* sixDigits);

// Sets model, plus flag, variant flag, firmware date, identification and maximum delay from a
// device information payload (payload[0] = 0x01). len is the payload length.
void IdentifyDevice(DspParams& p, const uint8_t* payload, int len);

}  // namespace korvel
