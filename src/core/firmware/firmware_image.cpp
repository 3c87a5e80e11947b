/*
 * Decides whether a chosen firmware image may be sent. It checks the file name against the model
 * table, the size against what 16-bit chunk numbers can reach, and the last byte as an 8-bit
 * checksum.
 */
#include "core/firmware/firmware_image.h"

namespace korvel {

std::string_view FirmwareImageNameFor(int modelIndex, bool plus) {
    // The first matching row wins. plus -1 matches either flag, so model 1 with plus set finds
    // system_RA2.img.
    for (const auto& row : kFirmwareImageNames) {
        if (row.modelIndex == modelIndex && (row.plus < 0 || row.plus == (plus ? 1 : 0)))
            return row.fileName;
    }
    return {};
}

bool FirmwareNameAccepted(std::string_view fileName, int modelIndex, bool plus, bool anyModel) {
    if (!anyModel) {
        const std::string_view expected = FirmwareImageNameFor(modelIndex, plus);
        // A model with no row accepts no file name at all.
        return !expected.empty() && fileName == expected;
    }
    // Only the bare name is compared, exactly and case-sensitively.
    for (const auto& row : kFirmwareImageNames) {
        if (fileName == row.fileName)
            return true;
    }
    return false;
}

bool FirmwareChecksumOk(std::span<const uint8_t> image) {
    if (image.size() < 2)
        return false;
    unsigned sum = 0;
    // unsigned arithmetic wraps, and only the low 8 bits are compared. Bytes 0x80 and 0x90 sum to
    // 0x110, so the last byte must be 0x10.
    for (std::size_t i = 0; i + 1 < image.size(); ++i)
        sum += image[i];
    return static_cast<uint8_t>(sum) == image.back();
}

ImageVerdict CheckFirmwareImage(std::string_view fileName, std::span<const uint8_t> image,
                                int modelIndex, bool plus, bool anyModel) {
    // An oversized image is reported as WrongName, the same as a name mismatch.
    if (!FirmwareNameAccepted(fileName, modelIndex, plus, anyModel) ||
        image.size() > kMaxFirmwareImageBytes)
        return ImageVerdict::WrongName;
    return FirmwareChecksumOk(image) ? ImageVerdict::Accepted : ImageVerdict::BadChecksum;
}

}  // namespace korvel
