#include "core/preset/device_file.h"

#include "core/model/firmware_features.h"
#include "core/preset/file_text.h"
#include "core/protocol/file_transfer.h"

namespace korvel {

namespace {

constexpr int kSmallLines = 16706;
constexpr int kMidLines = 21698;
constexpr int kFullLines = kDeviceFileHeaderLines + kMaxDeviceBlocks * kDeviceBlockBytes;

DeviceFileCheck Refuse(DeviceFileFault fault, int line) {
    DeviceFileCheck c;
    c.fault = fault;
    c.line = line;
    return c;
}

}  // namespace

int DeviceFileLineTotal(int firmwareDate) {
    return DeviceFileFormat(firmwareDate);
}

int BlocksForLineTotal(int lineTotal) {
    // Any total other than the small or middle one is treated as the full memory, so this always
    // yields a block count.
    const int lines = lineTotal == kSmallLines || lineTotal == kMidLines ? lineTotal : kFullLines;
    return (lines - kDeviceFileHeaderLines) / kDeviceBlockBytes;
}

int DeviceBlockTotal(int firmwareDate) {
    return BlocksForLineTotal(DeviceFileLineTotal(firmwareDate));
}

bool LineTotalAccepted(int lineTotal, int firmwareDate) {
    // Example: firmware 191013 takes only 16706 lines, 191014 takes all three totals, and any
    // later date takes the middle or the full one.
    if (!Has(Feature::MidPresetMemory, firmwareDate))
        return lineTotal == kSmallLines;
    // The first firmware of the middle memory takes either kind.
    if (firmwareDate == FirstDate(Feature::MidPresetMemory))
        return lineTotal == kSmallLines || lineTotal == kMidLines || lineTotal == kFullLines;
    return lineTotal == kMidLines || lineTotal == kFullLines;
}

DeviceFileCheck CheckDeviceFileToLoad(std::string_view path, std::span<const uint8_t> bytes,
                                      int firmwareDate) {
    if (!HasExtension(path, "ini"))
        return Refuse(DeviceFileFault::Extension, -1);
    const auto text = SplitFileLines(bytes);
    if (!text)
        return Refuse(DeviceFileFault::NotText, -1);
    DeviceFileCheck c;
    c.lines.reserve(text->size());
    for (std::size_t n = 0; n < text->size(); ++n) {
        const int line = static_cast<int>(n);
        const bool header = n < kDeviceFileHeaderLines;
        // Header lines have their own length limit. A line exactly at the limit is already
        // refused.
        if ((*text)[n].size() >= (header ? kDeviceHeaderLineLimit : kDeviceValueLineLimit))
            return Refuse(DeviceFileFault::LineTooLong, line);
        const auto v = ParseIntLine((*text)[n]);
        if (!v)
            return Refuse(DeviceFileFault::NotANumber, line);
        if (n == 0 && *v != kDeviceFileFormat)
            return Refuse(DeviceFileFault::WrongFormat, line);
        if (n == 1 && !LineTotalAccepted(*v, firmwareDate))
            return Refuse(DeviceFileFault::WrongTotal, line);
        // Only value lines are range-checked, so header numbers may exceed 255.
        if (!header && (*v < 0 || *v > 255))
            return Refuse(DeviceFileFault::NotAByte, line);
        c.lines.push_back(*v);
    }
    // This guards the read of lines[1] below and catches an empty file. The line field carries the
    // count of lines read.
    if (c.lines.size() < kDeviceFileHeaderLines)
        return Refuse(DeviceFileFault::WrongLineCount, static_cast<int>(c.lines.size()));
    c.blocks = BlocksForLineTotal(c.lines[1]);
    // blocks is returned only on success, because a refusal builds a fresh result without it.
    if (static_cast<int>(c.lines.size()) != c.lines[1])
        return Refuse(DeviceFileFault::WrongLineCount, static_cast<int>(c.lines.size()));
    return c;
}

std::string DeviceFileCheck::Message() const {
    // Extension and NotText carry line -1 and never use this prefix.
    const std::string at = "line " + std::to_string(line) + ": ";
    switch (fault) {
        case DeviceFileFault::None:
            return "accepted, " + std::to_string(blocks) + " blocks";
        case DeviceFileFault::Extension:
            return "the file name does not end in .ini";
        case DeviceFileFault::NotText:
            return "not a whole-device file (an odd number of bytes, not UTF-16 text)";
        case DeviceFileFault::LineTooLong:
            return at + "too long";
        case DeviceFileFault::NotANumber:
            return at + "not a number";
        case DeviceFileFault::WrongFormat:
            return at + "the format number is not 2";
        case DeviceFileFault::WrongTotal:
            return at + "a file of this size does not fit this processor's firmware";
        case DeviceFileFault::NotAByte:
            return at + "not a byte (0..255)";
        case DeviceFileFault::WrongLineCount:
            // For this fault, line holds the number of lines read, not a line number.
            return "the file holds " + std::to_string(line) +
                   " lines, not the number its line 1 gives";
    }
    return {};
}

}  // namespace korvel
