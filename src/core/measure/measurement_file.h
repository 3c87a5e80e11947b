#pragma once
// Reading a measured response (or a target curve written as one) from the text of a
// measurement file. The whole text is read and checked before anything is returned: a refusal
// carries no points, and names the line (the caller adds the file's name).
//
// One reader takes the three formats measurement programs write:
//  - a measurement program's text export: comment lines starting with '*', then lines of
//    frequency, SPL dB and phase;
//  - FRD: lines of frequency, dB and an optional phase, with optional comment lines;
//  - CSV with a header line: the first line that is neither blank nor a comment and does not
//    start with a number names the columns. The frequency is the first column whose name holds
//    "freq" or starts with "hz"; the level is the first column after it whose name does not hold
//    "phase" (so "frequency,raw", "Freq(Hz),SPL(dB),Phase" and "freq,phase,target" all read).
//    Names may be quoted. Without a header the first column is the frequency and the second the
//    level.
// Columns are separated by spaces, tabs, commas or semicolons, in any mix; columns beyond the
// two read are passed over (phase and the like).
//
// Decided edge cases:
//  - A UTF-8 byte-order mark at the start is skipped; lines may end in "\n" or "\r\n".
//  - Blank lines and comment lines are skipped anywhere. A comment line starts (after spaces)
//    with '*' or '#', or with '"' when it is neither the header line nor a line of quoted
//    numbers (FRD writers quote their notes; some spreadsheets quote every value).
//  - Line numbers count from 1, every line counted, blank or not.
//  - Numbers use a decimal point ("1e3", "+2.5" and "-.5" read). Decimal commas are not
//    supported: a line that looks written with them ("1000,5 72,3" or "1000,5;72,3") is refused
//    saying so. Numbers that are not finite (nan, inf) are refused.
//  - Frequencies must increase strictly from line to line, over every data line, kept or not:
//    a repeated frequency is refused as such, a smaller one too. A negative frequency is refused;
//    0 Hz (which some writers put first) is allowed and, like every frequency outside
//    20..20000 Hz, passed over.
//  - A level beyond +-kMaxMeasuredLevelDb is refused.
//  - A text with no data line, or with fewer than two points within 20..20000 Hz, is refused.
//  - Any number of points is read; the caller bounds the file's size (kMaxMeasurementFileBytes).

#include <cstdint>
#include <string>
#include <string_view>

#include "core/measure/measured_response.h"

namespace korvel {

// A measurement file longer than this is refused unread by the caller: an unsmoothed export of
// a long sweep holds some tens of thousands of lines, well under a megabyte.
inline constexpr std::int64_t kMaxMeasurementFileBytes = 16 << 20;

struct ResponseRead {
    MeasuredResponse response;  // empty when refused
    int droppedOutside = 0;     // data lines passed over as outside 20..20000 Hz
    int line = 0;        // the refused line (1-based); 0 when the refusal is the whole text's
    std::string reason;  // not empty: the text is refused; plain English, no line number
    bool ok() const { return reason.empty(); }
    // "line 7: frequency 950 is not above the previous 1000", or the reason alone.
    std::string Message() const;
};

ResponseRead ReadResponseText(std::string_view text);

}  // namespace korvel
