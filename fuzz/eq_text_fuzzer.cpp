// Fuzz target: the filter text importers. Whatever the text, a refusal says why and carries no
// band, an accepted import holds 1..31 bands within the processor's limits, applying it keeps
// every other output as it was, and the bands exported again import to the same bands.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "core/eqfile/eq_text_export.h"
#include "core/eqfile/eq_text_import.h"
#include "core/model/dsp_params.h"
#include "core/model/q_table.h"

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

bool SameBands(const korvel::OutputChannel& a, const korvel::OutputChannel& b) {
    for (int i = 0; i < korvel::kBandCount; ++i) {
        if (a.bands[i].freq != b.bands[i].freq || a.bands[i].gain != b.bands[i].gain ||
            korvel::QCode(a.bands[i].q) != korvel::QCode(b.bands[i].q))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korvel;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const EqImport import = ParseEqText(text);
    if (!import.ok()) {
        Require(import.bands.empty());
        return 0;
    }
    Require(!import.bands.empty() && import.bands.size() <= kBandCount);
    for (const ImportedBand& b : import.bands) {
        Require(b.freq >= 20 && b.freq <= 20000 && b.gain <= kGainMax);
        Require(b.q >= 0.1 && b.q <= 10.0);
    }
    auto p = std::make_unique<DspParams>();
    ResetToDefaults(*p);
    const auto before = std::make_unique<DspParams>(*p);
    ApplyEqImport(*p, 4, import);
    for (int o = 0; o < kMaxOutputs; ++o)
        Require(o == 4 || SameBands(p->outputs[o], before->outputs[o]));
    for (const std::string& text2 : {ExportApoText(*p, 4), ExportRewText(*p, 4)}) {
        const EqImport again = ParseEqText(text2);
        Require(again.ok() && again.bands.size() == kBandCount);
        ApplyEqImport(*p, 9, again);
        Require(SameBands(p->outputs[9], p->outputs[4]));
    }
    return 0;
}
