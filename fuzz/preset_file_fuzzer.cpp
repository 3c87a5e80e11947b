// Fuzz target: the single-preset file reader. A file either loads whole or changes nothing: a
// refused file leaves the model as it was; a loaded one leaves every value in its range, every
// Q index on the first Q-table entry at or above its Q, nothing that the firmware cannot hold,
// and a model that writes a file which loads back to the very same file.
//
// Input: byte 0 picks the connected model and its firmware date, byte 1 the file name (bit 0
// set: a name ending in ".TXT", which is refused) and how far the model differs from the
// defaults before the load; the rest is the file.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

#include "core/model/device_model.h"
#include "core/model/dsp_params.h"
#include "core/model/model_table.h"
#include "core/model/q_table.h"
#include "core/preset/single_preset_file.h"

using namespace korvel;

namespace {

constexpr size_t kHeader = 2;
constexpr int kFirmwareDates[] = {
    180101, FirstDate(Feature::LinkData),    191014,
    201006, FirstDate(Feature::FullOutputs), FirstDate(Feature::SetupWord)};

void Require(bool ok) {
    if (!ok)
        std::abort();
}

// What a load may touch but the file does not show: the flags it derives from file values.
struct Derived {
    bool masterMute;
    std::array<uint16_t, kMaxOutputs> oldDelays;
    bool groupValid;
    bool operator==(const Derived&) const = default;
};

Derived DerivedOf(const DspParams& p) {
    Derived d{p.masterMute, {}, p.images.groupBlockValid};
    for (int k = 0; k < kMaxOutputs; ++k)
        d.oldDelays[k] = p.outputs[k].oldDelay;
    return d;
}

void RequireInRange(const DspParams& p) {
    Require(p.masterVolume <= kMasterOff && p.masterMute == (p.masterVolume == kMasterOff));
    Require(p.highLevelMixVolume <= 60);
    for (const OutputChannel& out : p.outputs) {
        Require(out.level <= kLevelOff && out.delay <= p.maxDelay);
        for (const EqBand& b : out.bands) {
            Require(b.freq >= 20 && b.freq <= 20000 && b.gain <= kGainMax);
            Require(b.q >= 0.1 && b.q <= 10.0);
            Require(b.qIndex == QIndexFor(b.q));
        }
        for (const Filter* f : {&out.hpf, &out.lpf})
            Require(f->type <= 2 && f->freq >= 20 && f->freq <= 20000 && f->slope <= kSlopeOff);
    }
    for (const auto& levels : p.inputLevels) {
        for (uint8_t level : levels)
            Require(level <= 60);
    }
    for (uint32_t mask : p.routing)
        Require(mask <= 0xFFFFFF);
    if (!HasLinkData(p.firmwareDate)) {
        for (uint16_t group : p.linkGroups)
            Require(group == 0);
        for (bool bridged : p.bridges)
            Require(!bridged);
        Require(p.curveMask == 0);
    }
    if (p.firmwareDate < FirstDate(Feature::FullOutputs)) {
        Require(p.subChannelMask == 0 && p.groupReserved == 0);
        for (uint16_t group : p.delayGroups)
            Require(group == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeader)
        return 0;
    auto p = std::make_unique<DspParams>();
    ResetToDefaults(*p);
    p->modelIndex = kModels[data[0] % std::size(kModels)].modelIndex;
    p->firmwareDate = kFirmwareDates[(data[0] >> 3) % std::size(kFirmwareDates)];
    p->maxDelay = MaxDelay(p->modelIndex, p->firmwareDate);
    DefaultRouting(*p, p->modelIndex);
    // Values the file would have to overwrite, so that a load that changed anything shows.
    if (data[1] & 0x02) {
        p->masterVolume = 60;
        p->masterMute = true;
        p->outputs[3].delay = static_cast<uint16_t>(p->maxDelay);
        p->outputs[3].oldDelay = 7;
        p->outputs[5].bands[9].qIndex = 3;
        p->outputs[5].bands[9].q = QTable()[3];
        p->highLevelMixEnabled = true;
    }
    const char* path = (data[1] & 0x01) ? "/tmp/a b/Preset.TXT" : "/tmp/a b/Preset.txt";
    const std::span<const uint8_t> file(data + kHeader, size - kHeader);

    const std::vector<uint8_t> before = SinglePresetFileBytes(*p);
    const Derived derivedBefore = DerivedOf(*p);
    const PresetFileResult result = LoadSinglePresetFile(path, file, *p);
    Require(!result.Message().empty());
    if (!result.ok()) {
        // All or nothing: a file that fails changes nothing.
        Require(SinglePresetFileBytes(*p) == before);
        Require(DerivedOf(*p) == derivedBefore);
        return 0;
    }
    Require((data[1] & 0x01) == 0);
    RequireInRange(*p);
    // What the loaded model writes loads back unchanged.
    const std::vector<uint8_t> written = SinglePresetFileBytes(*p);
    auto again = std::make_unique<DspParams>(*p);
    Require(LoadSinglePresetFile(path, written, *again).ok());
    Require(SinglePresetFileBytes(*again) == written);
    Require(DerivedOf(*again) == DerivedOf(*p));
    return 0;
}
