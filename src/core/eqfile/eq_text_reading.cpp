/*
 * Shared helpers for both filter text readers: trimming and splitting lines, reading numbers that
 * may use a decimal comma, and the FilterCollector that turns each peaking filter into an
 * ImportedBand. A reader calls AddPeaking or SkipType for each filter in file order, then Finish
 * once. Fit clamps every value to what the processor holds and writes a note for each value it
 * trimmed. All results and notes go into the EqImport the collector refers to, and Finish turns an
 * import with no band into the refusal.
 */
#include "core/eqfile/eq_text_reading.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/edit/eq_edits.h"
#include "core/model/dsp_params.h"
#include "core/model/q_table.h"

namespace korvel::eqtext {

namespace {

constexpr double kMaxGainDb = 15.0;

// %g keeps notes short: 3.0 shows as "3" and 20000.5 as "20000.5".
std::string Shown(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// The peaking filter as the processor holds it; notes say what was trimmed.
ImportedBand Fit(const Peaking& f, int line, std::vector<std::string>& notes) {
    auto trim = [&](double v, double lo, double hi, const char* what, const char* unit) {
        if (v >= lo && v <= hi)
            return v;
        const double kept = std::clamp(v, lo, hi);
        notes.push_back(Line(line) + what + " " + Shown(v) + unit + " trimmed to " + Shown(kept) +
                        unit);
        return kept;
    };
    ImportedBand b;
    // Trimming comes before rounding, so the rounded frequency stays within the range and fits the
    // uint16_t.
    b.freq =
        static_cast<uint16_t>(std::lround(trim(f.fc, kMinFreqHz, kMaxFreqHz, "frequency", " Hz")));
    const double gain = trim(f.gainDb, -kMaxGainDb, kMaxGainDb, "gain", " dB");
    // The code counts tenths of dB down from kGainFlat, so a boost lowers it. +3.2 dB is 32 tenths
    // and gives kGainFlat - 32; -1.2 dB gives kGainFlat + 12.
    b.gain = static_cast<uint16_t>(static_cast<long>(kGainFlat) - std::lround(gain * 10.0));
    // Q is trimmed and then rounded to hundredths: 4.318 becomes lround(431.8) / 100 = 4.32.
    b.q = std::lround(trim(f.q, kMinQ, kMaxQ, "Q", "") * 100.0) / 100.0;
    return b;
}

}  // namespace

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    // '\r' is stripped so that lines ending in CRLF compare like LF lines.
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f'; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

// Runs of separators produce no empty tokens. '\r' is not a separator, so callers trim first.
std::vector<std::string_view> Tokens(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        const size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t')
            ++i;
        if (i > start)
            out.push_back(s.substr(start, i - start));
    }
    return out;
}

std::optional<double> Number(std::string_view token) {
    std::string text(token);
    // "3,5" is read as 3.5. A token that already has a point, or has two commas, is left as it is:
    // "1,000.5" and "1,2,3" then fail below.
    if (text.find('.') == std::string::npos && std::count(text.begin(), text.end(), ',') == 1)
        std::replace(text.begin(), text.end(), ',', '.');
    const char* first = text.data();
    // from_chars does not accept a leading '+', so it is stepped over here.
    if (!text.empty() && text[0] == '+')
        ++first;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
    // The whole token must be consumed, so "3dB" is refused. from_chars accepts "inf" and "nan",
    // which the isfinite test turns away.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string Line(int n) {
    return "line " + std::to_string(n) + ": ";
}

bool IsPeakingType(std::string_view type) {
    const std::string lower = Lower(type);
    return lower == "pk" || lower == "peq";
}

void FilterCollector::AddPeaking(const Peaking& f, int line) {
    // The count includes filters dropped past the band limit, so Finish can report the full
    // number.
    ++peaking_;
    if (static_cast<int>(result_.bands.size()) == kBandCount) {
        // Records only the first dropped filter's line, the start of the skipped range in the
        // note.
        if (firstDropped_ == 0)
            firstDropped_ = line;
        return;
    }
    result_.bands.push_back(Fit(f, line, result_.notes));
}

void FilterCollector::SkipType(std::string_view type, int line) {
    result_.notes.push_back(Line(line) + std::string(type) +
                            " filter skipped: the bands hold peaking filters only");
}

void FilterCollector::Finish() {
    // This holds exactly when firstDropped_ was set, since the first filter past the limit sets
    // it.
    if (peaking_ > kBandCount) {
        result_.notes.push_back(std::to_string(peaking_) + " peaking filters: the first " +
                                std::to_string(kBandCount) + " were taken, those from line " +
                                std::to_string(firstDropped_) + " on were skipped");
    }
    if (result_.bands.empty()) {
        // A refused file carries only its error, without the trimming notes of bands that are not
        // applied.
        result_.notes.clear();
        result_.error = "no peaking filter to import";
    }
}

}  // namespace korvel::eqtext
