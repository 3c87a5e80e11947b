#pragma once
// Calls f with each output (0-based) of an output set, lowest first.

#include "core/edit/couplings.h"
#include "core/model/dsp_params.h"

namespace korvel::ui {

template <typename F>
void ForEachOutput(OutputSet set, F&& f) {
    for (int i = 0; i < kMaxOutputs; ++i) {
        if (set & OutputBit(i))
            f(i);
    }
}

}  // namespace korvel::ui
