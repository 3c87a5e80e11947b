#pragma once
// Helpers of the preset file tests: a model with a distinct value in every setting, the lines
// of a file's bytes, and a file with one line changed.

#include <memory>
#include <string>
#include <vector>

#include "core/model/device_model.h"
#include "core/model/dsp_params.h"
#include "core/model/q_table.h"

namespace korvel::test {

// A connected model of modelIndex at firmwareDate with a distinct in-range value in every
// setting the single-preset file holds, varied by seed.
inline std::unique_ptr<DspParams> VariedModel(int modelIndex, int firmwareDate, int seed = 0) {
    auto p = std::make_unique<DspParams>();
    ResetToDefaults(*p);
    p->modelIndex = modelIndex;
    p->firmwareDate = firmwareDate;
    p->maxDelay = MaxDelay(modelIndex, firmwareDate);
    uint32_t n = static_cast<uint32_t>(seed);
    auto next = [&n](int modulo) {
        n = n * 1103515245u + 12345u;
        return static_cast<int>((n >> 4) % static_cast<uint32_t>(modulo));
    };
    for (auto& out : p->outputs) {
        out.delay = static_cast<uint16_t>(next(p->maxDelay + 1));
        out.level = static_cast<uint16_t>(next(kLevelOff + 1));
        out.phase = next(2) == 1;
        for (auto& band : out.bands) {
            band.freq = static_cast<uint16_t>(20 + next(19981));
            band.gain = static_cast<uint16_t>(next(kGainMax + 1));
            band.qIndex = next(kQCount);
            band.q = QTable()[band.qIndex];
        }
        for (Filter* f : {&out.hpf, &out.lpf}) {
            f->type = static_cast<uint8_t>(next(3));
            f->freq = static_cast<uint16_t>(20 + next(19981));
            f->slope = static_cast<uint8_t>(next(kSlopeOff + 1));
        }
    }
    p->masterVolume = static_cast<uint8_t>(next(60));
    p->highLevelMixVolume = static_cast<uint8_t>(next(61));
    p->highLevelMixEnabled = next(2) == 1;
    for (int o = 0; o < kMaxOutputs; ++o) {
        p->routing[o] = static_cast<uint32_t>(next(1 << 24));
        for (auto& level : p->inputLevels[o])
            level = static_cast<uint8_t>(next(61));
        p->linkGroups[o] = static_cast<uint16_t>(next(1 << 16));
        p->delayGroups[o] = static_cast<uint16_t>(next(1 << 16));
    }
    for (auto& b : p->bridges)
        b = next(2) == 1;
    p->curveMask = static_cast<uint16_t>(next(1 << 16));
    p->groupReserved = static_cast<uint16_t>(next(1 << 16));
    p->subChannelMask = static_cast<uint16_t>(next(1 << 16));
    p->images.groupBlockValid = true;
    return p;
}

// The lines of a file's bytes (UTF-16 LE, CR LF, a NUL at the end), decoded without the code
// under test: every other byte, split at CR LF.
inline std::vector<std::string> FileLinesOf(const std::vector<uint8_t>& bytes) {
    std::string text;
    for (std::size_t i = 0; i + 1 < bytes.size() && bytes[i] != 0; i += 2)
        text.push_back(static_cast<char>(bytes[i]));
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// A file's bytes from lines (each ends in CR LF), with the NUL.
inline std::vector<uint8_t> FileOfLines(const std::vector<std::string>& lines) {
    std::vector<uint8_t> bytes;
    for (const auto& line : lines) {
        for (char c : line + "\r\n") {
            bytes.push_back(static_cast<uint8_t>(c));
            bytes.push_back(0);
        }
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

}  // namespace korvel::test
