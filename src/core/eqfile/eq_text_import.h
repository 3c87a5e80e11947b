#pragma once
// Reading the peaking filters of a filter text (either format of eq_text_export.h, or the filter
// table that REW exports from its equaliser window, see filter_table.h) into one output's
// bands. All or nothing: a file that is refused leaves the model untouched.
//
// What is read (a text with the filter table's header line is read as a table instead):
//  - "Filter[ N]: ON|OFF TYPE ..." lines. PK and PEQ are peaking filters with "Fc F Hz",
//    "Gain G dB" and "Q Q" (or the bandwidth as "BW Oct N" or "BW/60 N"). OFF filters and the
//    unused "None" slots are passed over. Any other type (shelves, high- and low-pass, notch,
//    all-pass, ...) is reported and skipped: the bands hold peaking filters only.
//  - Blank lines and '#' comments; the header lines of a filter-settings file (everything
//    before its first filter line when the file opens with "Filter Settings file").
//  - The configuration commands Preamp, Include, Copy, GraphicEQ, Convolution, Delay, Stage,
//    Eval, If, ElseIf, Else, EndIf and Device are reported and skipped; one Channel line is
//    taken as naming the file's channel, a second one refuses the file (the filters would
//    belong to different channels).
// Values are taken as the processor can hold them: the frequency rounded to whole Hz, the gain
// to 0.1 dB, Q to hundredths; a value beyond 20..20000 Hz, +-15 dB or 0.1..10 is trimmed to
// the limit and reported. More than 31 peaking filters: the first 31 are taken, the rest are
// reported and skipped. Refused: any other line, a number that cannot be read, a peaking
// filter missing Fc, Gain or Q, and a file with no peaking filter at all.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

struct DspParams;

// A filter text longer than this is refused unread: 31 bands take a few kilobytes, and the
// comments and skipped commands of a configuration file stay far below it.
inline constexpr std::int64_t kMaxFilterFileBytes = 1 << 20;

struct ImportedBand {
    uint16_t freq = 1000;  // Hz, 20..20000
    uint16_t gain = 150;   // GainCode
    double q = 1.0;        // 0.10..10.00 in hundredths
};

struct EqImport {
    std::vector<ImportedBand> bands;  // at most 31, in file order
    std::vector<std::string> notes;   // one line per filter or value skipped or trimmed
    std::string error;                // not empty: the file is refused ("line 7: ...")
    bool ok() const { return error.empty(); }
};

EqImport ParseEqText(std::string_view text);

// Band i of output (0..15) takes filter i; the bands after the last filter are reset (flat,
// default frequency, Q 4.32) so the result does not depend on what was there. savedGain follows
// the gain. Nothing happens for a refused import. True when the output changed.
bool ApplyEqImport(DspParams& p, int output, const EqImport& import);

}  // namespace korvel
