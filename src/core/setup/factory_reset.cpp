/*
 * Only after the device information has arrived, clears the couplings the processor forgets, flags
 * the expected restart and returns the reset command.
 */
#include "core/setup/factory_reset.h"

#include "core/model/dsp_params.h"
#include "core/protocol/commands.h"
#include "core/sync/link_state.h"

namespace korvel {

std::optional<Payload> FactoryReset(DspParams& p, LinkState& st) {
    if (!st.infoReceived)
        return std::nullopt;
    p.linkGroups.fill(0);
    p.bridges.fill(false);
    p.curveMask = 0;
    st.restartExpected = true;
    return cmd::FactoryReset();
}

}  // namespace korvel
