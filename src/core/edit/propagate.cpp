/*
 * Carries a value just stored on output s to its bridge partner or its link group. Propagate
 * checks s and the index, then chooses the target set from the kind of field: pair only, delay, or
 * group-or-pair. CopyToSet then copies that one field to each target except s through CopyField.
 * PropagateAllBands runs Propagate for every band field and afterwards records the resulting gains
 * as each written output's savedGain.
 */
#include "core/edit/propagate.h"

#include "core/edit/channel_edits.h"
#include "core/model/device_model.h"

namespace korvel {

namespace {

// Copies one field of output `from` into output `to`.
void CopyField(DspParams& p, int from, int to, Field field, int index) {
    const OutputChannel& a = p.outputs[from];
    OutputChannel& b = p.outputs[to];
    switch (field) {
        case Field::kBandFreq:
            b.bands[index].freq = a.bands[index].freq;
            break;
        case Field::kBandGain:
            b.bands[index].gain = a.bands[index].gain;
            break;
        case Field::kBandQ:
            b.bands[index].q = a.bands[index].q;
            b.bands[index].qIndex = a.bands[index].qIndex;
            break;
        case Field::kHpfFreq:
            b.hpf.freq = a.hpf.freq;
            break;
        case Field::kHpfType:
            b.hpf.type = a.hpf.type;
            break;
        case Field::kHpfSlope:
            b.hpf.slope = a.hpf.slope;
            break;
        case Field::kLpfFreq:
            b.lpf.freq = a.lpf.freq;
            break;
        case Field::kLpfType:
            b.lpf.type = a.lpf.type;
            break;
        case Field::kLpfSlope:
            b.lpf.slope = a.lpf.slope;
            break;
        case Field::kLevel:
            b.level = a.level;
            break;
        case Field::kPhase:
            b.phase = a.phase;
            break;
        // Only the one input bit moves. For index 3, bit 8 of `to` is replaced by from's bit 8,
        // and its other routing bits stay.
        case Field::kRouting: {
            const uint32_t bit = 1u << index;
            p.routing[to] = (p.routing[to] & ~bit) | (p.routing[from] & bit);
            break;
        }
        case Field::kDelay:
            // The target's previous delay goes to oldDelay first, so its own change of delay can
            // be measured later.
            b.oldDelay = b.delay;
            b.delay = a.delay;
            break;
    }
}

bool IsBandField(Field field) {
    return field == Field::kBandFreq || field == Field::kBandGain || field == Field::kBandQ;
}

void CopyToSet(DspParams& p, int s, OutputSet targets, Field field, int index) {
    for (int i = 0; i < kMaxOutputs; ++i) {
        // s is skipped even when it is in targets, because it is the source.
        if (i != s && (targets & OutputBit(i)))
            CopyField(p, s, i, field, index);
    }
}

}  // namespace

OutputSet Propagate(DspParams& p, int s, Field field, int index) {
    if (s < 0 || s >= kMaxOutputs)
        return 0;
    // Only band and routing fields use index. For the other fields it is ignored, so any value
    // passes.
    if (IsBandField(field) && (index < 0 || index >= kBandCount))
        return 0;
    if (field == Field::kRouting && (index < 0 || index >= kRoutingMaskBits))
        return 0;

    // A negative partner means s's pair is not set, and then pair holds s alone.
    const int partner = BridgePartner(p, s);
    OutputSet pair = OutputBit(s);
    if (partner >= 0)
        pair |= OutputBit(partner);

    switch (field) {
        case Field::kPhase:
        case Field::kRouting:
            CopyToSet(p, s, pair, field, index);
            return pair;
        case Field::kDelay: {
            OutputSet moved = 0;
            const OutputChannel& out = p.outputs[s];
            // Example: a delay of 120 with an oldDelay of 100 shifts s's delay group by 20. With
            // equal values, or without the feature, nothing moves and only the pair is written.
            if (Has(Feature::FullOutputs, p.firmwareDate) && out.delay != out.oldDelay)
                moved = ShiftDelayGroup(p, s, out.delay - out.oldDelay);
            CopyToSet(p, s, pair, field, index);
            return moved | pair;
        }
        default: {
            OutputSet targets = GroupOrPairTargets(p, s);
            // A bridged half never keeps another Q than its partner, even inside a group.
            if (field == Field::kBandQ)
                targets |= pair;
            CopyToSet(p, s, targets, field, index);
            return targets;
        }
    }
}

OutputSet PropagateAllBands(DspParams& p, int s) {
    if (s < 0 || s >= kMaxOutputs)
        return 0;
    // s is included from the start, so it is returned even when it is coupled to nothing.
    OutputSet written = OutputBit(s);
    for (int b = 0; b < kBandCount; ++b) {
        for (Field f : {Field::kBandFreq, Field::kBandGain, Field::kBandQ})
            written |= Propagate(p, s, f, b);
    }
    // This runs once after all propagation, over the union of every target gathered above.
    for (int o = 0; o < kMaxOutputs; ++o) {
        if (written & OutputBit(o)) {
            for (EqBand& band : p.outputs[o].bands)
                band.savedGain = band.gain;
        }
    }
    return written;
}

}  // namespace korvel
