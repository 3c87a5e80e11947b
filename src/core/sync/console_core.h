#pragma once
// The console's protocol state in one object: the model, the link state, the transmitter, the
// sync controller's steps and the receive dispatcher.

#include "core/model/dsp_params.h"
#include "core/protocol/receive_dispatcher.h"
#include "core/protocol/transmitter.h"
#include "core/sync/link_state.h"
#include "core/sync/sync_logic.h"

namespace korvel {

struct ConsoleCore {
    ConsoleCore() { ResetToDefaults(params); }
    ConsoleCore(const ConsoleCore&) = delete;
    ConsoleCore& operator=(const ConsoleCore&) = delete;

    DspParams params;
    LinkState state;
    Transmitter tx;
    SyncLogic sync{params, state, tx};
    ReceiveDispatcher dispatcher{params, state, tx, sync};
};

}  // namespace korvel
