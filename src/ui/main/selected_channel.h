#pragma once
// The output being edited: the one the channel selectors chose.

#include "core/model/dsp_params.h"

namespace korvel::ui {

inline OutputChannel& SelectedChannel(DspParams& p) {
    return p.outputs[p.selectedOutput];
}

}  // namespace korvel::ui
