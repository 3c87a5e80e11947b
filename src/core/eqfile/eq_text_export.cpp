/*
 * Renders one output's equaliser as text for other tuning programs. Both exporters begin with
 * header lines naming the output through PrintableName and describing its crossovers through
 * CrossoverNote. They then list every band with the same gain and Q formatters. The configuration
 * form adds the crossovers after the bands as numbered second-order sections, all sharing one
 * running filter number.
 */
#include "core/eqfile/eq_text_export.h"

#include <cstdio>
#include <cstdlib>

#include "core/model/dsp_params.h"
#include "core/model/q_table.h"
#include "core/response/crossover_sections.h"

namespace korvel {

namespace {

const char* const kFamilyNames[] = {"Butterworth", "Bessel", "Linkwitz-Riley"};

// The output's name as printable ASCII (other bytes become '?').
std::string PrintableName(const DspParams& p, int output) {
    std::string name = ChannelDisplayName(p, output);
    // Whether char is signed or not, any byte outside 0x20..0x7E fails one of the two tests: high
    // bytes are negative when signed and above 0x7E when unsigned.
    for (char& c : name) {
        if (c < 0x20 || c > 0x7E)
            c = '?';
    }
    return name;
}

// Gain code as dB with one decimal, without "-0.0".
std::string GainText(uint16_t code) {
    const int tenths = static_cast<int>(kGainFlat) - static_cast<int>(code);
    char buf[16];
    // The sign is written separately because integer division drops it below one dB: tenths -5
    // gives 0 and 5, which "%d" alone would print as "0.5". Example: a code 35 above kGainFlat
    // gives "-3.5".
    std::snprintf(buf, sizeof buf, "%s%d.%d", tenths < 0 ? "-" : "", std::abs(tenths) / 10,
                  std::abs(tenths) % 10);
    return buf;
}

// Q as the processor holds it: hundredths.
std::string QText(double q) {
    const int code = QCode(q);
    char buf[16];
    // %02d pads the hundredths, so code 105 prints "1.05" and not "1.5".
    std::snprintf(buf, sizeof buf, "%d.%02d", code / 100, code % 100);
    return buf;
}

std::string FilterText(const Filter& f) {
    if (f.slope >= kSlopeOff || f.type > kLinkwitzRiley)
        return "off";
    // The slope index becomes steepness: slope 3 gives order 4, written as 24 dB/oct.
    return std::string(kFamilyNames[f.type]) + " " + std::to_string((f.slope + 1) * 6) +
           " dB/oct at " + std::to_string(f.freq) + " Hz";
}

std::string CrossoverNote(const OutputChannel& out) {
    return "high-pass " + FilterText(out.hpf) + ", low-pass " + FilterText(out.lpf);
}

void AppendCrossover(std::string& text, const Filter& f, PassSide side, int& number) {
    const char* what = side == PassSide::kHighPass ? "High-pass" : "Low-pass";
    if (f.slope >= kSlopeOff || f.type > kLinkwitzRiley)
        return;
    const int order = f.slope + 1;
    text += "# " + std::string(what) + ": " + FilterText(f) + "\n";
    // An odd order writes only a note and leaves number unchanged, so the filters that follow stay
    // consecutively numbered.
    if (order % 2 == 1) {
        text +=
            "# (an odd order needs a first-order section, which this format cannot hold: "
            "left out)\n";
        return;
    }
    const auto family = static_cast<CrossoverFamily>(f.type);
    for (const PrototypeSection& s : CrossoverPrototype(family, order)) {
        // Each section's corner is scaled from the cutoff: a low-pass multiplies by w0 and a
        // high-pass divides by it. At 80 Hz with w0 = 1.2, that gives 96.0 Hz for a low-pass or
        // 66.7 Hz for a high-pass.
        const double hz = side == PassSide::kLowPass ? f.freq * s.w0 : f.freq / s.w0;
        char buf[96];
        // number is a reference, so the high-pass sections continue after the bands and the
        // low-pass sections continue after those.
        std::snprintf(buf, sizeof buf, "Filter %d: ON %s Fc %.1f Hz Q %.4f\n", number++,
                      side == PassSide::kHighPass ? "HPQ" : "LPQ", hz, s.q);
        text += buf;
    }
}

}  // namespace

std::string ApoPeakingLine(int number, uint16_t freqHz, uint16_t gainCode, double q) {
    return "Filter " + std::to_string(number) + ": ON PK Fc " + std::to_string(freqHz) +
           " Hz Gain " + GainText(gainCode) + " dB Q " + QText(q) + "\n";
}

std::string ExportApoText(const DspParams& p, int output) {
    const OutputChannel& out = p.outputs[output];
    std::string text = "# " + PrintableName(p, output) +
                       ": equaliser of the KORVEL console, 31 peaking bands at 48 kHz\n";
    text += "# Crossovers: " + CrossoverNote(out) + "\n";
    // The band filters take numbers from 1 onward, and the crossover sections continue from where
    // the bands stop.
    int number = 1;
    for (const EqBand& b : out.bands)
        text += ApoPeakingLine(number++, b.freq, b.gain, b.q);
    AppendCrossover(text, out.hpf, PassSide::kHighPass, number);
    AppendCrossover(text, out.lpf, PassSide::kLowPass, number);
    return text;
}

std::string ExportRewText(const DspParams& p, int output) {
    const OutputChannel& out = p.outputs[output];
    const std::string name = PrintableName(p, output);
    std::string text = "Filter Settings file\n\nKORVEL console\n\nNotes:" + name +
                       ", 48 kHz; crossovers (not in the filters below): " + CrossoverNote(out) +
                       "\n\nEqualiser: Generic\n" + name + "\n";
    int number = 1;
    for (const EqBand& b : out.bands) {
        char buf[128];
        // Fixed field widths line up the columns, and gain and Q reuse the same formatters as the
        // configuration text.
        std::snprintf(buf, sizeof buf, "Filter %2d: ON  PK       Fc %5d Hz  Gain %5s dB  Q %5s\n",
                      number++, b.freq, GainText(b.gain).c_str(), QText(b.q).c_str());
        text += buf;
    }
    return text;
}

}  // namespace korvel
