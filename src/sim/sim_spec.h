#pragma once
// Which processor the simulator plays: the three identification letters and a firmware date.

#include <optional>
#include <string>

namespace korvel::sim {

inline constexpr int kDefaultFirmwareDate = 201007;

struct SimSpec {
    char subModel = '0';  // device information byte 4
    char model = 'G';     // byte 5
    char variant = 'B';   // byte 6
    int firmwareDate = kDefaultFirmwareDate;
};

// "R12", "QS46@190910", "id:6AB", "id:6AB@190910"; display names in any case ("r12"). Nothing
// for an unknown name (error then lists the known ones) or a bad date.
std::optional<SimSpec> ParseSimSpec(const std::string& text, std::string* error = nullptr);
// The letters of a display name in any case ("R12" or "r12" -> sub-model '0', model 'G',
// variant 'B').
std::optional<SimSpec> SpecForDisplayName(const std::string& name);
// The display names the simulator plays, in its table's order: "R4, QS46, ...".
std::string DisplayNames();

}  // namespace korvel::sim
