/*
 * Reads the rows below a filter table header into a FilterCollector, one line per row, until the
 * text ends or the crossover section starts. Each row must first show a row number, True/False and
 * Auto/Manual. Its type then decides the rest: None and disabled rows are passed over, other
 * non-peaking types are noted, and a peaking row needs readable Frequency, Gain and Q columns. The
 * first bad row returns the error that refuses the file; an empty string means every row was read.
 */
#include "core/eqfile/filter_table.h"

#include <array>
#include <cmath>
#include <optional>

namespace korvel::eqtext {

namespace {

// Only the first four header words are compared, so the column titles after Type may differ.
constexpr std::array<std::string_view, 4> kHeaderStart = {"number", "enabled", "control", "type"};
constexpr std::string_view kCrossoverSection = "crossover_filters";

// The row's columns in order.
enum Column : size_t { kNumber, kEnabled, kControl, kType, kFrequency, kGain, kQ };

// "1" and "3.0" count as row numbers; "0", "2.5" and "-1" do not.
bool IsRowNumber(std::string_view token) {
    const std::optional<double> n = Number(token);
    return n && *n >= 1.0 && std::floor(*n) == *n;
}

}  // namespace

bool IsFilterTableHeader(std::string_view line) {
    const std::vector<std::string_view> t = Tokens(Trim(line));
    if (t.size() < kHeaderStart.size())
        return false;
    for (size_t i = 0; i < kHeaderStart.size(); ++i) {
        if (Lower(t[i]) != kHeaderStart[i])
            return false;
    }
    return true;
}

std::string ReadFilterTable(const std::vector<std::string_view>& lines, size_t header,
                            FilterCollector& filters) {
    for (size_t i = header + 1; i < lines.size(); ++i) {
        // i indexes the whole text from 0, so n is the 1-based line number used in messages.
        const int n = static_cast<int>(i) + 1;
        const std::string_view line = Trim(lines[i]);
        if (line.empty() || line.front() == '#')
            continue;
        const std::vector<std::string_view> t = Tokens(line);
        // The line is trimmed and not empty, so t has at least one token.
        if (Lower(t[0]) == kCrossoverSection) {
            // The section is noted only when some non-blank line follows it. Nothing after it is
            // checked or read.
            for (size_t j = i + 1; j < lines.size(); ++j) {
                if (!Trim(lines[j]).empty()) {
                    filters.Note(Line(n) +
                                 "crossover filters skipped: the bands hold peaking filters "
                                 "only");
                    break;
                }
            }
            return {};
        }
        // Missing columns become empty strings, which fail the check below. A short row is
        // therefore refused, showing at most 60 characters of it.
        const std::string enabled = t.size() > kEnabled ? Lower(t[kEnabled]) : std::string();
        const std::string control = t.size() > kControl ? Lower(t[kControl]) : std::string();
        if (t.size() <= kType || !IsRowNumber(t[kNumber]) ||
            (enabled != "true" && enabled != "false") || (control != "auto" && control != "manual"))
            return Line(n) + "not a row of the filter table: '" + std::string(line.substr(0, 60)) +
                   "'";
        const std::string_view type = t[kType];
        // This test comes before the type check, so a disabled shelf or pass filter is passed over
        // without a note.
        if (Lower(type) == "none" || enabled == "false")
            continue;
        if (!IsPeakingType(type)) {
            filters.SkipType(type, n);
            continue;
        }
        // Frequency, Gain and Q are columns 4 to 6, so a peaking row needs at least seven tokens.
        if (t.size() <= kQ)
            return Line(n) + "a peaking filter needs Frequency, Gain and Q";
        std::optional<double> values[3];
        for (size_t c = kFrequency; c <= kQ; ++c) {
            values[c - kFrequency] = Number(t[c]);
            if (!values[c - kFrequency])
                return Line(n) + "'" + std::string(t[c]) + "' is not a number";
        }
        const Peaking f{*values[0], *values[1], *values[2]};
        // Any gain is kept here for Fit to trim. A frequency or Q of zero or below refuses the
        // file instead of being trimmed.
        if (f.fc <= 0.0 || f.q <= 0.0)
            return Line(n) + (f.fc <= 0.0 ? "Frequency" : "Q") + " must be above 0";
        filters.AddPeaking(f, n);
    }
    return {};
}

}  // namespace korvel::eqtext
