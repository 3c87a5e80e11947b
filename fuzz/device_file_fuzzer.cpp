// Fuzz target: the whole-device file check and the blocks sent from an accepted file. A file is
// accepted only with the header a processor of that firmware date takes and exactly the lines
// its total gives, every value a byte; then every block's command carries the file's values in
// order, no command exists past the last block, the processor's dump of those blocks writes a
// file that checks to the same values, and a load started from it sends block 0.
//
// Input: byte 0 picks the connected processor's firmware date and bit 3 the file name (set: a
// name ending in ".INI", which is refused); the rest is the file.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "core/model/device_model.h"
#include "core/preset/device_file.h"
#include "core/preset/device_transfer.h"
#include "core/preset/file_text.h"
#include "core/protocol/file_transfer.h"
#include "core/sync/link_state.h"

using namespace korvel;

namespace {

constexpr size_t kHeader = 1;
constexpr int kFirmwareDates[] = {180101, 191013, 191014,
                                  191015, 201006, FirstDate(Feature::FullOutputs)};

void Require(bool ok) {
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeader)
        return 0;
    const int firmwareDate = kFirmwareDates[data[0] % std::size(kFirmwareDates)];
    const char* path = (data[0] & 0x08) ? "/tmp/a b/All Sound.INI" : "/tmp/a b/All Sound.ini";
    const std::span<const uint8_t> file(data + kHeader, size - kHeader);

    const DeviceFileCheck check = CheckDeviceFileToLoad(path, file, firmwareDate);
    Require(!check.Message().empty());
    if (!check.ok())
        return 0;
    Require((data[0] & 0x08) == 0);
    const std::vector<int>& lines = check.lines;
    Require(lines.size() >= kDeviceFileHeaderLines);
    Require(lines[0] == kDeviceFileFormat && LineTotalAccepted(lines[1], firmwareDate));
    Require(static_cast<int>(lines.size()) == lines[1]);
    Require(check.blocks == BlocksForLineTotal(lines[1]));
    Require(kDeviceFileHeaderLines + check.blocks * kDeviceBlockBytes == lines[1]);
    Require(check.blocks <= DeviceBlockTotal(firmwareDate) || firmwareDate == 191014);

    // Every block's command carries its values; there is none past the last block.
    std::string dump;
    for (int k = 0; k < check.blocks; ++k) {
        const auto chunk = DeviceFileBlockCommand(lines, k);
        Require(chunk.has_value());
        const Payload& c = *chunk;
        Require(c.size() == 3 + kDeviceBlockBytes && c.size() <= kMaxPayload);
        Require(c[0] == 0x1C && (c[1] | c[2] << 8) == k);
        for (int i = 0; i < kDeviceBlockBytes; ++i)
            Require(c[3 + i] == lines[kDeviceFileHeaderLines + kDeviceBlockBytes * k + i]);
        // The processor of the file's size dumps the same blocks back.
        AppendDeviceBlock(dump, k, c.data() + 3, firmwareDate);
    }
    Require(!DeviceFileBlockCommand(lines, check.blocks).has_value());
    Require(!DeviceFileBlockCommand(lines, -1).has_value());

    // A dump of these blocks, saved, checks to the same values when its size is the
    // processor's own.
    if (check.blocks == DeviceBlockTotal(firmwareDate)) {
        const DeviceFileCheck saved =
            CheckDeviceFileToLoad(path, EncodeFileText(dump), firmwareDate);
        Require(saved.ok() && saved.lines == lines);
    }

    // A load of the accepted file starts with block 0.
    LinkState st;
    DeviceTransfer transfer;
    const Payload first = transfer.StartLoad(st, check, "All Sound.ini", 0);
    Require(first == *DeviceFileBlockCommand(lines, 0));
    Require(transfer.BlockTotal(firmwareDate) ==
            std::min(check.blocks, DeviceBlockTotal(firmwareDate)));
    return 0;
}
