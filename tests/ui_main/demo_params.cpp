/*
 * Fills a model's default parameters with sample tuning: every output gets a name, level, delay
 * and phase, the front outputs get crossovers and band gains, and the bridge, link, curve, sub and
 * delay masks are set, bit k meaning output k+1.
 */
#include "demo_params.h"

#include "core/model/device_model.h"
#include "main_page_fixture.h"

namespace korvel::test {

DspParams DemoParams(int modelIndex) {
    DspParams p = ModelParams(modelIndex);
    const int outputs = OutputCount(modelIndex);
    // Holds 16 names, so the model's output count must not exceed 16.
    const char* names[] = {"Tweeter L", "Tweeter R", "Mid L",  "Mid R", "Woofer L", "Woofer R",
                           "Rear L",    "Rear R",    "Center", "Sub 1", "Sub 2",    "Fill L",
                           "Fill R",    "Door L",    "Door R", "Sub 3"};
    for (int i = 0; i < outputs; ++i) {
        OutputChannel& o = p.outputs[i];
        SetNameText(o.name, names[i]);
        o.level = static_cast<uint16_t>((i * 37) % 120);
        // The first six delays fall from 155 at index 0 to 40 at index 5; later ones are ten times
        // the index.
        o.delay = static_cast<uint16_t>(i < 6 ? 40 + 23 * (5 - i) : 10 * i);
        o.phase = i == 4 || i == 9;
    }
    // Tweeters: high-pass at 3.5 kHz; mids band-passed; woofers and subs low-passed.
    for (int i : {0, 1}) {
        p.outputs[i].hpf = {kLinkwitzRiley, 3500, 3};
        p.outputs[i].bands[20].gain = 180;
        p.outputs[i].bands[24].gain = 130;
    }
    for (int i : {2, 3}) {
        p.outputs[i].hpf = {kLinkwitzRiley, 300, 3};
        p.outputs[i].lpf = {kLinkwitzRiley, 3500, 3};
        p.outputs[i].bands[8].gain = 175;
        p.outputs[i].bands[12].gain = 135;
        p.outputs[i].bands[12].q = 2.0;
    }
    p.outputs[7].level = 600;
    p.outputs[0].bands[16].gain = 192;
    p.outputs[0].bands[16].q = 6.5;
    p.outputs[0].bands[16].freq = 2250;
    p.selectedOutput = 0;
    p.bridges[0] = false;
    p.bridges[2] = true;       // woofers bridged
    p.linkGroups[2] = 0x000C;  // mids linked
    // Bit 9, output 10 (Sub 1), joins the mask only when the model has that output.
    p.curveMask = 0x0003 | (outputs > 9 ? 0x0200 : 0);
    p.subChannelMask = outputs > 10 ? 0x0600 : 0;
    p.delayGroups[0] = 0x0003;
    p.delayGroups[1] = 0x000C;
    p.source = 1;
    return p;
}

}  // namespace korvel::test
