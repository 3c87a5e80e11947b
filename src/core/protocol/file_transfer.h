#pragma once
// Chunks of the whole-device file and of the firmware image, as the processor asks for them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/protocol/hid_report.h"

namespace korvel {

// Format line of a whole-device file, by firmware date.
int DeviceFileFormat(int firmwareDate);
// Appends one dumped 32-byte chunk to the file text; chunk 0 restarts the text.
void AppendDeviceBlock(std::string& text, int chunk, const uint8_t* bytes32, int firmwareDate);

// Command 0x1C for chunk k of a whole-device file whose lines are given as numbers (-1 for a
// line that is not a number): the values of lines 32k+2 .. 32k+33. Nothing when the file is
// too short or a value is not a byte.
std::optional<Payload> DeviceFileBlockCommand(const std::vector<int>& lines, int chunk);

// Number of 56-byte chunks of a firmware image (its last byte, the checksum, is not data).
int FirmwareChunkCount(const std::vector<uint8_t>& image);
// Command 0xFD for firmware chunk k. The image's last byte is its checksum and is never sent:
// the chunk that reaches it carries only the bytes before it and sets lastChunkSent. Nothing
// for a chunk past the last one.
std::optional<Payload> FirmwareChunkFor(const std::vector<uint8_t>& image, int chunk,
                                        bool& lastChunkSent, uint8_t& checksum);

}  // namespace korvel
