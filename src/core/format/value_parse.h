#pragma once
// Typed entries to the values they stand for. Every character is judged by the low byte of its
// UTF-16 unit. Nothing here stores: the edits that apply a typed entry to the model are in
// core/edit/text_entries.h. The master volume entry is in master_volume.h.

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvel {

// Pure readers: the stored code a text stands for, or nullopt when it is rejected.
// Frequency: at most 8 characters, digits only, 20..20000.
std::optional<int> FrequencyFromText(std::u16string_view text);
// Band gain: the first 5 characters; optional leading '-', digits and '.'; "" and "-" give 150
// (0.0 dB); "3.5" gives 115, "-3.5" 185, "12.34" 27, "16" and ".5" are rejected.
std::optional<int> BandGainFromText(std::u16string_view text);
// Q: the first 5 characters; digits and '.'; 0.1..10.0 ("4.3251" gives 4.325).
std::optional<double> QFromText(std::u16string_view text);
// Output level: "OFF" in any case gives 600; else the first 5 characters, a '-' and a number
// of at most 60.0 dB ("-3.5" gives 35, "-60" 600); without sign only zero ("0", "") is taken.
std::optional<int> LevelFromText(std::u16string_view text);
// Input level: at most 3 characters: "OFF" (any case) 60, "-d", "-dd" up to 60, or "0".
std::optional<int> InputLevelFromText(std::u16string_view text);

// Delay entry in unit (kDelayMs, kDelayCm, kDelayIn): the first 6 (ms) or 8 (cm, in)
// characters, digits and '.' only; the result is the first step 0..maxDelay-1 whose
// three-decimal text value is >= the typed number, else maxDelay itself. nullopt when
// rejected. Pure: the caller stores it with SetDelay ("1" ms gives 48, "13" ms gives 600 with
// maximum 600).
std::optional<int> ParseDelay(std::u16string_view text, int unit, int maxDelay);

}  // namespace korvel
