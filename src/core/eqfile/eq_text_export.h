#pragma once
// One output's equaliser written as filter text for other tuning programs: the configuration
// text of the system-wide equaliser (filter lines "Filter N: ON PK Fc ... Hz Gain ... dB Q ...",
// comments with '#') and the filter-settings text of the room measurement program (its header
// lines, then the same filter lines).

#include <cstdint>
#include <string>

namespace korvel {

struct DspParams;

// One band as a filter line of the configuration text, as the processor holds it (Fc in whole
// Hz, the gain code as dB with one decimal, Q in hundredths):
// "Filter 3: ON PK Fc 56 Hz Gain -3.5 dB Q 4.32\n".
std::string ApoPeakingLine(int number, uint16_t freqHz, uint16_t gainCode, double q);

// Every band of output (0..15) as a peaking filter, flat bands too, so that an import gives
// back the same bands. The crossovers follow as cascades of second-order high- and low-pass
// sections ("HPQ"/"LPQ"); an odd order, which needs a first-order section the format has no
// line for, is left out with a comment saying so.
std::string ExportApoText(const DspParams& p, int output);

// Every band of output as a peaking filter of the "Generic" equaliser. The format holds no
// crossover of these orders: they are described in its notes line only.
std::string ExportRewText(const DspParams& p, int output);

}  // namespace korvel
