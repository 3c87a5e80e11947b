/*
 * Reads equaliser text from other programs into an EqImport and writes it onto an output.
 * ParseEqText splits the text into lines and uses the table reader when a filter-table header is
 * present. Otherwise it uses ReadKeywordLines, which turns "Filter N:" lines into peaking filters
 * through ReadPeaking and hands them to a FilterCollector that fills the same result. Any error
 * empties the bands and notes, and only a clean read runs Finish. ApplyEqImport then fills the
 * output's bands from the result, resets the rest to defaults, and reports whether anything
 * changed.
 */
#include "core/eqfile/eq_text_import.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "core/edit/eq_edits.h"
#include "core/eqfile/eq_text_reading.h"
#include "core/eqfile/filter_table.h"
#include "core/model/band_defaults.h"
#include "core/model/dsp_params.h"
#include "core/model/q_table.h"

namespace korvel {

namespace {

using eqtext::FilterCollector;
using eqtext::IsPeakingType;
using eqtext::Line;
using eqtext::Lower;
using eqtext::Number;
using eqtext::Peaking;
using eqtext::Tokens;
using eqtext::Trim;

// Configuration commands that are understood but cannot become bands.
constexpr std::array<std::string_view, 13> kSkippedCommands = {
    "preamp", "include", "copy",   "graphiceq", "convolution", "delay", "stage",
    "eval",   "if",      "elseif", "else",      "endif",       "device"};

// "Filter", "Filter 3", "Filter3": the command word of a filter line.
bool IsFilterCommand(std::string_view command) {
    // The word must start with "filter", and only digits may follow once the rest is trimmed. So
    // "Filter", "Filter 12" and "Filter3" pass, while "Filters" fails.
    const std::string lower = Lower(command);
    if (lower.rfind("filter", 0) != 0)
        return false;
    std::string_view rest = Trim(std::string_view(lower).substr(6));
    return std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Q of a peaking filter of the given bandwidth in octaves (above 0). Widths beyond 50 octaves
// give the same tiny Q (trimmed to the lowest Q later) instead of overflowing.
double QFromOctaves(double octaves) {
    // Example: one octave gives r = 2 and Q = √2 / 1 ≈ 1.414, and two octaves give r = 4 and Q = 2
    // / 3 ≈ 0.667. The cap keeps pow finite.
    const double r = std::pow(2.0, std::min(octaves, 50.0));
    return std::sqrt(r) / (r - 1.0);
}

// Reads "Fc F Hz Gain G dB Q Q" (any order; BW Oct N or BW/60 N instead of Q). An error text
// when a number or a word cannot be read.
std::optional<Peaking> ReadPeaking(const std::vector<std::string_view>& t, size_t from,
                                   std::string& error) {
    std::optional<double> fc, gain, q;
    for (size_t i = from; i < t.size(); ++i) {
        const std::string key = Lower(t[i]);
        // next reads the following token as a number and advances i past it. On false it leaves
        // error set, and the caller returns nullopt.
        auto next = [&](std::optional<double>& into) {
            if (i + 1 >= t.size()) {
                error = "no number after " + std::string(t[i]);
                return false;
            }
            into = Number(t[++i]);
            if (!into) {
                error = "'" + std::string(t[i]) + "' is not a number";
                return false;
            }
            return true;
        };
        // The unit word is optional: it is skipped when present and never required.
        auto unit = [&](std::string_view expected) {
            if (i + 1 < t.size() && Lower(t[i + 1]) == expected)
                ++i;
        };
        // A key given twice keeps its last value.
        if (key == "fc") {
            if (!next(fc))
                return std::nullopt;
            // "Fc 2 kHz" becomes 2000, and a trailing "Hz" after the number is also accepted.
            if (i + 1 < t.size() && Lower(t[i + 1]) == "khz") {
                *fc *= 1000.0;
                ++i;
            }
            unit("hz");
        } else if (key == "gain") {
            if (!next(gain))
                return std::nullopt;
            unit("db");
        } else if (key == "q") {
            if (!next(q))
                return std::nullopt;
        } else if (key == "bw" && i + 1 < t.size() && Lower(t[i + 1]) == "oct") {
            ++i;
            std::optional<double> octaves;
            if (!next(octaves))
                return std::nullopt;
            if (*octaves <= 0.0) {
                error = "bandwidth must be above 0";
                return std::nullopt;
            }
            q = QFromOctaves(*octaves);
        } else if (key == "bw/60") {
            std::optional<double> sixtieths;
            if (!next(sixtieths))
                return std::nullopt;
            if (*sixtieths <= 0.0) {
                error = "bandwidth must be above 0";
                return std::nullopt;
            }
            // Example: "BW/60 60" is one octave, so Q ≈ 1.414.
            q = QFromOctaves(*sixtieths / 60.0);
        } else {
            error = "'" + std::string(t[i]) + "' is not part of a peaking filter";
            return std::nullopt;
        }
    }
    // Only the first missing item is named, checked in the order Fc, Gain, Q.
    if (!fc || !gain || !q) {
        error = std::string("a peaking filter needs ") + (!fc     ? "Fc"
                                                          : !gain ? "Gain"
                                                                  : "Q (or BW Oct)");
        return std::nullopt;
    }
    // Gain may be zero or of either sign; only Fc and Q must be above 0.
    if (*fc <= 0.0 || *q <= 0.0) {
        error = std::string(*fc <= 0.0 ? "Fc" : "Q") + " must be above 0";
        return std::nullopt;
    }
    return Peaking{*fc, *gain, *q};
}

// Reads the "Filter N: ..." lines of lines into filters. Empty, or the error ("line 9: ...")
// that refuses the file.
std::string ReadKeywordLines(const std::vector<std::string_view>& lines, FilterCollector& filters) {
    bool header = false;  // inside the header of a filter-settings file
    bool seenContent = false;
    int channels = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const std::string_view line = Trim(lines[i]);
        if (line.empty() || line.front() == '#')
            continue;
        if (!seenContent) {
            seenContent = true;
            // Only the first line with content can open the header. After it, non-filter lines are
            // skipped until the first filter line.
            header = Lower(line) == "filter settings file";
            if (header)
                continue;
        }
        const size_t colon = line.find(':');
        const std::string_view command =
            colon == std::string_view::npos ? std::string_view() : Trim(line.substr(0, colon));
        // A line without a colon leaves command empty, so it can never be a Channel line or a
        // skipped command, and it is refused unless it is inside the header.
        if (colon == std::string_view::npos || !IsFilterCommand(command)) {
            if (header)
                continue;
            const std::string word = Lower(command);
            if (word == "channel") {
                // The first Channel line is allowed, and a second one refuses the whole file.
                if (++channels > 1)
                    return Line(n) +
                           "a second Channel line: the file holds filters for more than one "
                           "channel; keep one channel per file";
                continue;
            }
            // A skipped command counts only with a colon, and it adds a note instead of failing.
            if (colon != std::string_view::npos &&
                std::find(kSkippedCommands.begin(), kSkippedCommands.end(), word) !=
                    kSkippedCommands.end()) {
                filters.Note(Line(n) + std::string(command) + " skipped (not a filter)");
                continue;
            }
            // The offending line is quoted only up to its first 60 characters.
            return Line(n) + "not a filter line: '" + std::string(line.substr(0, 60)) + "'";
        }
        // The header ends at the first filter line, so any later stray line is an error.
        header = false;
        const std::vector<std::string_view> t = Tokens(line.substr(colon + 1));
        if (t.empty())
            return Line(n) + "the filter line is empty";
        const std::string state = Lower(t[0]);
        if (state != "on" && state != "off")
            return Line(n) + "a filter must be ON or OFF, not '" + std::string(t[0]) + "'";
        // An "ON" with no type, a type of "None", and any OFF filter are all passed over without a
        // note.
        if (t.size() < 2 || Lower(t[1]) == "none" || state == "off")
            continue;
        if (!IsPeakingType(t[1])) {
            // Other filter types go to the collector, which decides how to report them.
            filters.SkipType(t[1], n);
            continue;
        }
        std::string why;
        const std::optional<Peaking> f = ReadPeaking(t, 2, why);
        if (!f)
            return Line(n) + why;
        filters.AddPeaking(*f, n);
    }
    return {};
}

}  // namespace

EqImport ParseEqText(std::string_view text) {
    std::vector<std::string_view> lines;
    // The loop runs until start passes the size, so empty text still yields one empty line and a
    // trailing newline yields an empty last line. lines[0] therefore always exists.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Drops a three-byte marker at the start of the text, so the first command compares as
    // written.
    if (lines[0].substr(0, 3) == "\xEF\xBB\xBF")
        lines[0].remove_prefix(3);
    EqImport result;
    FilterCollector filters(result);
    // A filter-table header on any line decides how the whole text is read, and keyword lines are
    // then not read at all.
    const auto table = std::find_if(lines.begin(), lines.end(), eqtext::IsFilterTableHeader);
    result.error =
        table != lines.end()
            ? eqtext::ReadFilterTable(lines, static_cast<size_t>(table - lines.begin()), filters)
            : ReadKeywordLines(lines, filters);
    // On refusal the result carries only the error, with no partial bands or notes.
    if (!result.ok()) {
        result.bands.clear();
        result.notes.clear();
        return result;
    }
    filters.Finish();
    return result;
}

bool ApplyEqImport(DspParams& p, int output, const EqImport& import) {
    if (!import.ok() || output < 0 || output >= kMaxOutputs)
        return false;
    OutputChannel& out = p.outputs[output];
    const OutputChannel before = out;
    for (int b = 0; b < kBandCount; ++b) {
        EqBand& band = out.bands[b];
        // Imported bands beyond the band count are not read. Bands the import lacks are reset to
        // the default frequency, a flat gain and the default Q.
        if (b < static_cast<int>(import.bands.size())) {
            const ImportedBand& in = import.bands[b];
            band.freq = in.freq;
            band.gain = in.gain;
            band.q = in.q;
        } else {
            band.freq = DefaultBandFrequency(b);
            band.gain = kGainFlat;
            band.q = QTable()[kDefaultQIndex];
        }
        // qIndex is derived from the stored q, whether that q was imported or is the default.
        band.qIndex = QIndexFor(band.q);
        // savedGain follows the new gain, so a later bypass returns to the imported value.
        band.savedGain = band.gain;
    }
    for (int b = 0; b < kBandCount; ++b) {
        const EqBand& x = before.bands[b];
        const EqBand& y = out.bands[b];
        // qIndex is not compared because it follows from q. The first band that differs makes the
        // result true.
        if (x.freq != y.freq || x.gain != y.gain || x.q != y.q || x.savedGain != y.savedGain)
            return true;
    }
    return false;
}

}  // namespace korvel
