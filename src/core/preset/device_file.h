#pragma once
// The whole-device file (.ini): a copy of the processor's preset memory, one byte per line in
// block order after two header lines (the format number 2 and the file's total number of
// lines). The console only relays the bytes.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/protocol/chunk_geometry.h"

namespace korvel {

inline constexpr int kDeviceFileFormat = 2;
inline constexpr int kDeviceFileHeaderLines = 2;
// The largest preset memory a file carries (that of current firmware).
inline constexpr int kMaxDeviceBlocks = 706;
// A header line of this many characters (or more) refuses the file; a value line may be one
// character longer.
inline constexpr std::size_t kDeviceHeaderLineLimit = 50;
inline constexpr std::size_t kDeviceValueLineLimit = 51;
// The largest file the check can accept: the header lines and the value lines of the largest
// memory at their longest with their carriage returns, a last piece as long as a value line,
// and the NUL; two bytes a character. A larger file is refused before it is read.
inline constexpr std::size_t kMaxDeviceFileBytes =
    2 *
    (kDeviceFileHeaderLines * kDeviceHeaderLineLimit +
     (static_cast<std::size_t>(kMaxDeviceBlocks) * kDeviceBlockBytes + 1) * kDeviceValueLineLimit +
     1);

// The memory of the connected processor by its firmware date: up to 191013 522 blocks (a file
// of 16706 lines), up to 201006 678 blocks (21698 lines), from 201007 on 706 (22594 lines).
int DeviceBlockTotal(int firmwareDate);
int DeviceFileLineTotal(int firmwareDate);
// The blocks a file of that many lines carries: 522 for 16706, 678 for 21698, 706 otherwise.
int BlocksForLineTotal(int lineTotal);
// Whether a processor of that firmware date takes a file of that many lines: before 191014
// only 16706; at 191014 each of the three sizes; after it 21698 and 22594.
bool LineTotalAccepted(int lineTotal, int firmwareDate);

enum class DeviceFileFault {
    None,
    Extension,      // the file name does not end in ".ini"
    NotText,        // an odd number of bytes
    LineTooLong,    // a header line of 50 characters or more, a value line of more than 50
    NotANumber,     // a line that "%d" cannot read whole
    WrongFormat,    // line 0 is not 2
    WrongTotal,     // line 1 is no total this processor takes
    NotAByte,       // a value line outside 0..255
    WrongLineCount  // the file does not hold the number of lines line 1 gives
};

struct DeviceFileCheck {
    DeviceFileFault fault = DeviceFileFault::None;
    int line = -1;           // the line at fault (from 0); the number of lines for WrongLineCount
    int blocks = 0;          // the blocks the file carries, when accepted
    std::vector<int> lines;  // every line's number, header included, when accepted
    bool ok() const { return fault == DeviceFileFault::None; }
    std::string Message() const;
};

// Checks a whole-device file before any of it is sent: the extension, the header for a
// processor of firmwareDate, and every value of every block, so that a load never stops half
// way through the processor's memory because of the file.
DeviceFileCheck CheckDeviceFileToLoad(std::string_view path, std::span<const uint8_t> bytes,
                                      int firmwareDate);

}  // namespace korvel
