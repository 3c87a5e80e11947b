#pragma once
// The single-preset file (.txt): every setting of the model, output by output, one number per
// line in the order of the line table, written and read by the console itself.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/preset/single_preset_layout.h"

namespace korvel {

struct DspParams;

// A line of this many characters (or more) fails the load.
inline constexpr std::size_t kSinglePresetLineLimit = 50;
// The largest file the reader can take: every line at its longest with its carriage return, a
// last piece after the last carriage return (its line feed, white space) as long as a line, and
// the NUL; two bytes a character. A larger file is refused before it is read.
inline constexpr std::size_t kMaxSinglePresetFileBytes =
    2 * ((kSinglePresetLines + 1) * kSinglePresetLineLimit + 1);

// The file's text for the model (all 16 outputs, whatever the model): 1991 lines, without the
// terminating NUL; and the whole file as bytes.
std::string SinglePresetText(const DspParams& p);
std::vector<uint8_t> SinglePresetFileBytes(const DspParams& p);

enum class PresetFileFault {
    None,
    Extension,     // the file name does not end in ".txt"
    NotText,       // an odd number of bytes: not UTF-16 text
    LineTooLong,   // a line of 50 characters or more
    NotANumber,    // a line that "%d" or "%lf" cannot read whole
    WrongFormat,   // line 0 is not 2
    TooManyLines,  // a line past line 1990
    TooFewLines,   // the file ends before line 1990
};

struct PresetFileResult {
    PresetFileFault fault = PresetFileFault::None;
    int line = -1;  // the line at fault (from 0); the number of lines for TooFewLines
    bool ok() const { return fault == PresetFileFault::None; }
    // What is wrong, for a person: "line 12: ...".
    std::string Message() const;
};

// Loads the file at path (its bytes given) into p. The whole file is read and checked into a
// copy of p first; out-of-range values are replaced by their defaults, the result is adapted
// to p's firmware date and every band's Q index is recomputed. Only when the whole file is good
// does the copy replace p: a file that fails changes nothing.
PresetFileResult LoadSinglePresetFile(std::string_view path, std::span<const uint8_t> bytes,
                                      DspParams& p);

// What older firmware cannot hold, cleared: below 190821 the link groups, bridge pairs and
// curve mask; below 201007 the group block.
void AdaptToFirmware(DspParams& p);

}  // namespace korvel
