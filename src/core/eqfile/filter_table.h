#pragma once
// REW's filter table export: the text its equaliser window writes, whitespace-separated columns
// under a header line, one row per filter:
//
//   Number Enabled Control Type Frequency(Hz) Gain(dB) Q Bandwidth(Hz)
//   1 True Auto PK 546.0 -8.10 4.318 126.4
//   2 False Manual PK 80.0 3.00 2.000 40.0
//   3 True Auto None
//   Crossover_filters
//   ...
//
// The lines before the header are its title (the program, the date, notes, the equaliser, the
// measurement) and are passed over. A row is Number, True|False, Auto|Manual, the type and the
// type's values; Frequency, Gain and Q are what a peaking filter needs, the columns after Q
// (the bandwidth, ...) follow from them and are not read. Disabled rows and the unused None
// rows are passed over as OFF and None filters are; the rows of other types are reported and
// skipped; the Crossover_filters section, to the end of the text, is reported once and
// skipped (the crossovers of the processor are not taken from filter files).

#include <string>
#include <string_view>
#include <vector>

#include "core/eqfile/eq_text_reading.h"

namespace korvel::eqtext {

// True for the header line ("Number Enabled Control Type ...", in any case).
bool IsFilterTableHeader(std::string_view line);

// Reads the rows after lines[header] into filters. Empty, or the error ("line 9: ...") that
// refuses the file.
std::string ReadFilterTable(const std::vector<std::string_view>& lines, size_t header,
                            FilterCollector& filters);

}  // namespace korvel::eqtext
