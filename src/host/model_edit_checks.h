#pragma once
// The parts of an edit merge that compare the model before and after the JSON was walked:
// what the connected processor cannot take, and the commands that carry the changes the image
// writes do not.

#include <QString>

#include <vector>

#include "core/protocol/hid_report.h"

namespace korvel {

struct DspParams;

// Empty when every change fits the model; otherwise the first field that does not, and why:
// outputs and inputs the model does not have, source codes its list does not offer, a setup
// word it cannot take, settings its firmware does not keep.
QString CheckEditFitsModel(const DspParams& before, const DspParams& after);

// Source (0x10), setup word (0x1F), preset names (0x12) and output names (0x19) that differ.
std::vector<Payload> EditCommands(const DspParams& before, const DspParams& after);

}  // namespace korvel
