#pragma once
// The console's side of a firmware update: the accepted image, the start command, and the
// answers to the boot loader, which drives the transfer:
//
//   console [0x14]                 the running processor restarts into its boot loader
//   loader  [0xFE]  / plug-in      the console answers [0xFC]
//   loader  [0xFF, hi, lo]         the console sends chunk k = hi * 256 + lo: [0xFD, hi, lo,
//                                  56 bytes], the data after its end filled with 0xFF
//   loader  [0xFF, ...]            after the chunk that holds the last data byte: [0xFE, sum]
//   loader  [0xFF, 0xFF, 0xFF]     the loader took the image: [0xFF], and it restarts

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/firmware/firmware_image.h"

namespace korvel {

struct DspParams;
struct LinkState;
class Transmitter;

// Where the chosen image goes: to a running processor (the setup window), or to a processor
// already found in its boot loader (the prompt; any model's image is accepted there).
enum class UpdateEntry { RunningProcessor, BootLoaderPrompt };

// Checks a chosen image (fileName without its folder) against the model in p and, when it
// is accepted, loads it and starts the update: a running processor gets [0x14] with the image
// writes stopped, a waiting boot loader gets [0xFC].
ImageVerdict OfferFirmwareImage(std::string_view path, std::string_view fileName,
                                std::vector<uint8_t> image, UpdateEntry entry, const DspParams& p,
                                LinkState& st, Transmitter& tx);

// Loads an image that passed its checks: a transfer serves it from chunk 0.
void LoadFirmwareImage(LinkState& st, std::string_view path, std::vector<uint8_t> image);
// Forgets the image and the path.
void DropFirmwareImage(LinkState& st);

// Reply 0xFF [a, b] of the boot loader: the checksum after the last chunk, the finish on
// a = b = 0xFF, else the chunk asked for.
void AnswerFirmwareRequest(LinkState& st, Transmitter& tx, uint8_t a, uint8_t b);
// Sends chunk a * 256 + b of the loaded image ([0xFD, a, b, 56 bytes]) and sets the progress.
// Nothing without an image, past its end, or ahead of the chunks this transfer sent.
void SendFirmwareChunk(LinkState& st, Transmitter& tx, uint8_t a, uint8_t b);

}  // namespace korvel
