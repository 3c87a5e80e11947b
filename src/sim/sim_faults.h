#pragma once
// Faults the simulated processor injects on request, from a text such as
// "drop=0.05,corrupt=0.02,unplug=300,seed=7,slow=3".

#include <cstdint>
#include <optional>
#include <string>

namespace korvel::sim {

struct SimFaults {
    double drop = 0.0;     // probability that a reply report is lost
    double corrupt = 0.0;  // probability that a reply report arrives with a wrong sum
    int unplugAfter = 0;   // the device goes away once after this many reply reports (0 = never)
    uint64_t seed = 1;     // the same seed gives the same faults for the same conversation
    int slowMs = 0;        // added to the time every reply report takes

    bool operator==(const SimFaults&) const = default;
};

// Keys drop, corrupt, unplug, seed, slow, separated by commas, each at most once; an empty
// text means no faults. Nothing (and a message in error) for anything else.
std::optional<SimFaults> ParseSimFaults(const std::string& text, std::string* error = nullptr);

}  // namespace korvel::sim
