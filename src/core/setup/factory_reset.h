#pragma once
// The factory reset of the setup window.

#include <optional>

#include "core/protocol/hid_report.h"

namespace korvel {

struct DspParams;
struct LinkState;

// Allowed once the processor's information has arrived on this connection. The couplings the
// processor forgets go from the model as well (link groups, bridges, the curve mask), and the
// processor is expected to restart. Returns the command to send ([0x17]); nothing when the
// reset is not allowed.
std::optional<Payload> FactoryReset(DspParams& p, LinkState& st);

}  // namespace korvel
