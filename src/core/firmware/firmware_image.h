#pragma once
// The firmware image files the console accepts: one file name per processor model, and the
// image's last byte, the 8-bit sum of every byte before it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/protocol/chunk_geometry.h"
#include "core/protocol/protocol_codes.h"

namespace korvel {

struct FirmwareImageName {
    int modelIndex;
    int plus;  // 0 or 1: the plus flag must match; -1: any
    std::string_view fileName;
};

// One row per image, sorted by model index. Model index 8 is reported by no processor: its
// image is accepted only when any model's image is (the boot-loader prompt).
inline constexpr FirmwareImageName kFirmwareImageNames[] = {
    {.modelIndex = 0, .plus = -1, .fileName = "system_RA1.img"},
    {.modelIndex = 1, .plus = 0, .fileName = "system_RB1.img"},
    {.modelIndex = 1, .plus = 1, .fileName = "system_RA2.img"},
    {.modelIndex = 2, .plus = -1, .fileName = "system_RA5.img"},
    {.modelIndex = 3, .plus = -1, .fileName = "system_RA4.img"},
    {.modelIndex = 4, .plus = -1, .fileName = "system_RA4_6.img"},
    {.modelIndex = 8, .plus = -1, .fileName = "system_RA5_A.img"},
    {.modelIndex = 10, .plus = -1, .fileName = "system_RA7.img"},
    {.modelIndex = 12, .plus = -1, .fileName = "system_RA3.img"},
    {.modelIndex = 13, .plus = -1, .fileName = "system_RA6_A.img"},
};

// The image file name of a model ("" when the model has none).
std::string_view FirmwareImageNameFor(int modelIndex, bool plus);

// Chunk numbers are 16 bits and the number of two finished bytes is the loader's "finished": an
// image whose data needs more chunks than that cannot be transferred.
inline constexpr std::size_t kMaxFirmwareChunks = kLoaderFinishedByte << 8 | kLoaderFinishedByte;
inline constexpr std::size_t kMaxFirmwareImageBytes = kMaxFirmwareChunks * kFirmwareChunkBytes + 1;

// Whether a file name (without its folder) names the model's image, compared exactly; with
// anyModel, any image of the table is accepted.
bool FirmwareNameAccepted(std::string_view fileName, int modelIndex, bool plus, bool anyModel);

// The image ends with the 8-bit sum of the bytes before it. An image shorter than two bytes
// holds no data and is refused.
bool FirmwareChecksumOk(std::span<const uint8_t> image);

enum class ImageVerdict {
    Accepted,
    WrongName,    // not the model's image, or too large to transfer: "idsUpdataFileErr"
    BadChecksum,  // the last byte is not the sum of the others, or the file is too short
};

// The checks of a chosen image, in their order: the name, the size, the sum.
ImageVerdict CheckFirmwareImage(std::string_view fileName, std::span<const uint8_t> image,
                                int modelIndex, bool plus, bool anyModel);

}  // namespace korvel
