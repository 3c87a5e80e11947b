#pragma once
// The model's equaliser and crossover values in the forms the response graph takes: the
// current channel's bands, every output's bands for the overlay curves, and the filters.

#include "core/model/dsp_params.h"
#include "ui/graph/spectrum.h"

namespace korvel::ui {

BandValues<double> BandQs(const OutputChannel& ch);
BandValues<uint32_t> BandFreqs(const OutputChannel& ch);
BandValues<uint32_t> BandGainCodes(const OutputChannel& ch);
ChannelBandValues<double> AllQs(const DspParams& p);
ChannelBandValues<uint32_t> AllFreqs(const DspParams& p);
ChannelBandValues<uint32_t> AllGainCodes(const DspParams& p);

// SetFilters with one output's six filter values.
void HandFilters(CSpectrum& graph, const OutputChannel& ch, bool repaint);
// SetAllFilters with every output's filter values.
void HandAllFilters(CSpectrum& graph, const DspParams& p);

}  // namespace korvel::ui
