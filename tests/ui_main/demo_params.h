#pragma once
// A tuned car installation to look at: named outputs, equaliser bands and crossovers of a
// three-way front stage with subwoofers, levels, delays, a bridged pair and a link group.

#include "core/model/dsp_params.h"

namespace korvel::test {

DspParams DemoParams(int modelIndex);

}  // namespace korvel::test
