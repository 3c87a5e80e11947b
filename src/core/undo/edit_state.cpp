/*
 * Copies the user-edited settings out of a DspParams into an EditState and back, compares two such
 * states, and names their difference for a tooltip. Output names are cleared on capture and kept
 * on apply, so names never take part in equality or undo. DescribeEdit walks every output and the
 * master settings, feeding each changed field to EditNames. EditNames collects change kinds and
 * outputs in first-seen order and turns them into a short text.
 */
#include "core/undo/edit_state.h"

#include <algorithm>
#include <vector>

namespace korvel {

namespace {

// savedGain is compared too, so a change to it alone still counts as an edit.
bool SameBand(const EqBand& a, const EqBand& b) {
    return a.freq == b.freq && a.gain == b.gain && a.q == b.q && a.qIndex == b.qIndex &&
           a.savedGain == b.savedGain;
}

bool SameFilter(const Filter& a, const Filter& b) {
    return a.type == b.type && a.freq == b.freq && a.slope == b.slope;
}

// The edited values of an output (its name is not one of them).
bool SameOutput(const OutputChannel& a, const OutputChannel& b) {
    // The name is skipped, so two outputs that differ only in their names compare equal.
    if (a.level != b.level || a.phase != b.phase || a.delay != b.delay ||
        a.oldDelay != b.oldDelay || !SameFilter(a.hpf, b.hpf) || !SameFilter(a.lpf, b.lpf))
        return false;
    for (int i = 0; i < kBandCount; ++i) {
        if (!SameBand(a.bands[i], b.bands[i]))
            return false;
    }
    return true;
}

}  // namespace

bool EditState::operator==(const EditState& o) const {
    // Outputs go through SameOutput; the arrays below use std::array's element-wise ==.
    for (int k = 0; k < kMaxOutputs; ++k) {
        if (!SameOutput(outputs[k], o.outputs[k]))
            return false;
    }
    return masterVolume == o.masterVolume && masterMute == o.masterMute &&
           savedVolume == o.savedVolume && highLevelMixVolume == o.highLevelMixVolume &&
           highLevelMixEnabled == o.highLevelMixEnabled && routing == o.routing &&
           inputLevels == o.inputLevels && linkGroups == o.linkGroups && bridges == o.bridges &&
           curveMask == o.curveMask && subChannelMask == o.subChannelMask &&
           delayGroups == o.delayGroups;
}

EditState CaptureEdits(const DspParams& p) {
    EditState s;
    s.outputs = p.outputs;
    // Clearing the names means a rename alone never produces a step, and an undo never restores an
    // old name.
    for (OutputChannel& o : s.outputs)
        o.name = NameRecord{};
    s.masterVolume = p.masterVolume;
    s.masterMute = p.masterMute;
    s.savedVolume = p.savedVolume;
    s.highLevelMixVolume = p.highLevelMixVolume;
    s.highLevelMixEnabled = p.highLevelMixEnabled;
    s.routing = p.routing;
    s.inputLevels = p.inputLevels;
    s.linkGroups = p.linkGroups;
    s.bridges = p.bridges;
    s.curveMask = p.curveMask;
    s.subChannelMask = p.subChannelMask;
    s.delayGroups = p.delayGroups;
    return s;
}

void ApplyEdits(const EditState& s, DspParams& p) {
    for (int k = 0; k < kMaxOutputs; ++k) {
        // Each output takes its settings from s but keeps the name it has in p.
        const NameRecord name = p.outputs[k].name;
        p.outputs[k] = s.outputs[k];
        p.outputs[k].name = name;
    }
    p.masterVolume = s.masterVolume;
    p.masterMute = s.masterMute;
    p.savedVolume = s.savedVolume;
    p.highLevelMixVolume = s.highLevelMixVolume;
    p.highLevelMixEnabled = s.highLevelMixEnabled;
    p.routing = s.routing;
    p.inputLevels = s.inputLevels;
    p.linkGroups = s.linkGroups;
    p.bridges = s.bridges;
    p.curveMask = s.curveMask;
    p.subChannelMask = s.subChannelMask;
    p.delayGroups = s.delayGroups;
}

ModelIdentity IdentityOf(const DspParams& p) {
    return {p.modelIndex, p.plus, p.variantB, p.firmwareDate};
}

namespace {

// What changed, in the order first seen, and on which outputs.
class EditNames {
  public:
    // Repeated kinds or outputs are ignored, which keeps first-seen order. The default output of
    // -1 records a kind with no channel, as for master volume.
    void Add(const std::string& what, int output = -1) {
        if (std::find(kinds_.begin(), kinds_.end(), what) == kinds_.end())
            kinds_.push_back(what);
        if (output >= 0 && std::find(outputs_.begin(), outputs_.end(), output) == outputs_.end())
            outputs_.push_back(output);
    }

    std::string Text(const DspParams& p) const {
        if (kinds_.empty())
            return {};
        // A coupling names itself: the values it copied belong to it.
        std::vector<std::string> kinds;
        // When a link or bridge changed, only those kinds name the edit, in the order link then
        // bridge, and every other kind is dropped.
        for (const char* coupling : {"link", "bridge"}) {
            if (std::find(kinds_.begin(), kinds_.end(), coupling) != kinds_.end())
                kinds.emplace_back(coupling);
        }
        if (kinds.empty())
            kinds = CollapsedBands();
        // Example: kinds {"level", "phase", "delay"} give "level and 2 more"; exactly two give
        // "level, phase".
        std::string text = kinds[0];
        if (kinds.size() == 2)
            text += ", " + kinds[1];
        else if (kinds.size() > 2)
            text += " and " + std::to_string(kinds.size() - 1) + " more";
        std::vector<int> outs = outputs_;
        std::sort(outs.begin(), outs.end());
        // Example: five changed outputs give "level, 5 outputs"; up to three are listed by shown
        // name in ascending output order.
        if (outs.size() > 3)
            return text + ", " + std::to_string(outs.size()) + " outputs";
        for (int k : outs)
            text += ", " + ChannelDisplayName(p, k);
        return text;
    }

  private:
    // Several bands changed: "EQ" stands for all of them.
    std::vector<std::string> CollapsedBands() const {
        // rfind with position 0 tests only whether the kind starts with "band ".
        const auto isBand = [](const std::string& k) { return k.rfind("band ", 0) == 0; };
        // With at most one band kind the list stays as it is, e.g. "band 5 gain".
        if (std::count_if(kinds_.begin(), kinds_.end(), isBand) <= 1)
            return kinds_;
        std::vector<std::string> out;
        bool eqAdded = false;
        // Example: {"band 1 gain", "level", "band 1 Q"} becomes {"EQ", "level"}: "EQ" takes the
        // place of the first band kind.
        for (const std::string& k : kinds_) {
            if (!isBand(k)) {
                out.push_back(k);
            } else if (!eqAdded) {
                out.emplace_back("EQ");
                eqAdded = true;
            }
        }
        return out;
    }

    std::vector<std::string> kinds_;
    std::vector<int> outputs_;
};

// gain and savedGain both report as "gain", q and qIndex as "Q", and delay and oldDelay as
// "delay". Bands are checked before the other fields, so band kinds come first for each output.
void DescribeOutput(const OutputChannel& a, const OutputChannel& b, int k, EditNames& names) {
    for (int i = 0; i < kBandCount; ++i) {
        const EqBand& x = a.bands[i];
        const EqBand& y = b.bands[i];
        const std::string band = "band " + std::to_string(i + 1);
        if (x.gain != y.gain || x.savedGain != y.savedGain)
            names.Add(band + " gain", k);
        if (x.freq != y.freq)
            names.Add(band + " frequency", k);
        if (x.q != y.q || x.qIndex != y.qIndex)
            names.Add(band + " Q", k);
    }
    if (a.level != b.level)
        names.Add("level", k);
    if (a.phase != b.phase)
        names.Add("phase", k);
    if (a.delay != b.delay || a.oldDelay != b.oldDelay)
        names.Add("delay", k);
    if (!SameFilter(a.hpf, b.hpf))
        names.Add("high-pass", k);
    if (!SameFilter(a.lpf, b.lpf))
        names.Add("low-pass", k);
}

}  // namespace

std::string DescribeEdit(const EditState& before, const EditState& after, const DspParams& p) {
    EditNames names;
    for (int k = 0; k < kMaxOutputs; ++k) {
        // Bit k of the 16-bit masks belongs to output k.
        const uint16_t bit = static_cast<uint16_t>(1u << k);
        if (before.linkGroups[k] != after.linkGroups[k])
            names.Add("link", k);
        // Only the first kBridgePairs indices have a bridge; pair k covers outputs 2k and 2k+1, so
        // pair 1 names outputs 2 and 3.
        if (k < kBridgePairs && before.bridges[k] != after.bridges[k]) {
            names.Add("bridge", 2 * k);
            names.Add("bridge", 2 * k + 1);
        }
        DescribeOutput(before.outputs[k], after.outputs[k], k, names);
        if (before.routing[k] != after.routing[k])
            names.Add("routing", k);
        if (before.inputLevels[k] != after.inputLevels[k])
            names.Add("input level", k);
        if (before.delayGroups[k] != after.delayGroups[k])
            names.Add("delay group", k);
        if ((before.subChannelMask ^ after.subChannelMask) & bit)
            names.Add("sub channel", k);
        if ((before.curveMask ^ after.curveMask) & bit)
            names.Add("curve overlay", k);
    }
    // The master and mixing kinds carry no output, so no channel name follows them.
    if (before.masterVolume != after.masterVolume || before.masterMute != after.masterMute ||
        before.savedVolume != after.savedVolume)
        names.Add("master volume");
    if (before.highLevelMixVolume != after.highLevelMixVolume ||
        before.highLevelMixEnabled != after.highLevelMixEnabled)
        names.Add("high-level mixing");
    // The result is empty when nothing differs.
    return names.Text(p);
}

}  // namespace korvel
