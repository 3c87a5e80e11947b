#pragma once
// One output's equaliser written as filter text for other tuning programs: the configuration
// text of the system-wide equaliser (filter lines "Filter N: ON PK Fc ... Hz Gain ... dB Q ...",
// comments with '#') and the filter-settings text of the room measurement program (its header
// lines, then the same filter lines).

#include <string>

namespace korvel {

struct DspParams;

// Every band of output (0..15) as a peaking filter, flat bands too, so that an import gives
// back the same bands. The crossovers follow as cascades of second-order high- and low-pass
// sections ("HPQ"/"LPQ"); an odd order, which needs a first-order section the format has no
// line for, is left out with a comment saying so.
std::string ExportApoText(const DspParams& p, int output);

// Every band of output as a peaking filter of the "Generic" equaliser. The format holds no
// crossover of these orders: they are described in its notes line only.
std::string ExportRewText(const DspParams& p, int output);

}  // namespace korvel
