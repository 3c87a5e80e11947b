#include "core/protocol/file_transfer.h"

#include <array>

#include "core/model/firmware_features.h"
#include "core/protocol/chunk_geometry.h"
#include "core/protocol/commands.h"

namespace korvel {

int DeviceFileFormat(int firmwareDate) {
    if (!Has(Feature::MidPresetMemory, firmwareDate))
        return 16706;
    if (!Has(Feature::FullPresetMemory, firmwareDate))
        return 21698;
    return 22594;
}

// Chunk 0 replaces the text with the two header lines, so a dump that restarts at 0 drops what
// came before. Each block adds 32 lines.
void AppendDeviceBlock(std::string& text, int chunk, const uint8_t* bytes32, int firmwareDate) {
    if (chunk == 0)
        text = "2\r\n" + std::to_string(DeviceFileFormat(firmwareDate)) + "\r\n";
    for (int i = 0; i < kDeviceBlockBytes; ++i) {
        text += std::to_string(bytes32[i]);
        text += "\r\n";
    }
}

std::optional<Payload> DeviceFileBlockCommand(const std::vector<int>& lines, int chunk) {
    const std::size_t first = kDeviceBlockBytes * static_cast<std::size_t>(chunk) + 2;
    if (chunk < 0 || first + kDeviceBlockBytes > lines.size())
        return std::nullopt;
    std::array<uint8_t, kDeviceBlockBytes> bytes{};
    for (int i = 0; i < kDeviceBlockBytes; ++i) {
        const int v = lines[first + i];
        if (v < 0 || v > 255)
            return std::nullopt;
        bytes[i] = static_cast<uint8_t>(v);
    }
    return cmd::FileChunk(static_cast<uint16_t>(chunk), bytes.data());
}

int FirmwareChunkCount(const std::vector<uint8_t>& image) {
    if (image.empty())
        return 0;
    // One byte is left out for the checksum. A 113-byte image has 112 data bytes, giving 2 chunks;
    // a 114-byte image gives 3, the last carrying one byte and 55 fill bytes. A one-byte image
    // gives 0 chunks.
    return ChunkCount(static_cast<int>(image.size()) - 1, kFirmwareChunkBytes);
}

std::optional<Payload> FirmwareChunkFor(const std::vector<uint8_t>& image, int chunk,
                                        bool& lastChunkSent, uint8_t& checksum) {
    const int count = FirmwareChunkCount(image);
    // A request past the last chunk has no data to carry: it is not answered.
    if (chunk < 0 || chunk >= count)
        return std::nullopt;
    const std::size_t dataLen = image.size() - 1;  // the last byte is the checksum
    const std::size_t start = kFirmwareChunkBytes * static_cast<std::size_t>(chunk);
    std::array<uint8_t, kFirmwareChunkBytes> bytes;
    bytes.fill(kFirmwareFillByte);
    for (std::size_t i = 0; i < kFirmwareChunkBytes && start + i < dataLen; ++i)
        bytes[i] = image[start + i];
    // The flags are only ever set here, never cleared, so the caller must reset them before a new
    // transfer.
    if (chunk >= count - 1) {
        lastChunkSent = true;
        checksum = image[dataLen];
    }
    return cmd::FirmwareChunk(static_cast<uint16_t>(chunk), bytes.data());
}

}  // namespace korvel
