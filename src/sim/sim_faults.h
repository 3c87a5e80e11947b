#pragma once
// Faults the simulated processor injects on request, from a text such as
// "drop=0.05,corrupt=0.02,unplug=300,seed=7,slow=3" or, at fixed places,
// "drop-at=5:99,corrupt-at=120,unplug-at-write=40"; and on the bus around it,
// "no-access=N,foreign=1234:ABCD".

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace korvel::sim {

struct SimFaults {
    double drop = 0.0;     // probability that a reply report is lost
    double corrupt = 0.0;  // probability that a reply report arrives with a wrong sum
    int unplugAfter = 0;   // the device goes away once after this many reply reports (0 = never)
    uint64_t seed = 1;     // the same seed gives the same faults for the same conversation
    int slowMs = 0;        // added to the time every reply report takes
    // Reply reports lost or spoiled at fixed places: the K-th report the processor sends,
    // counting from 1 since it was first plugged in (re-plugs do not restart the count).
    std::set<int> dropAt;
    std::set<int> corruptAt;
    // The device goes away (and comes back as after the unplug fault) when the console writes
    // its K-th report since the device was first plugged in; that report is not taken.
    int unplugAtWrite = 0;
    // The processor's node refuses this many opens as it would a user without access to it
    // (0 = never); then it opens.
    int noAccessOpens = 0;
    // Product IDs of other devices of the vendor (a keyboard, a dongle) plugged in beside the
    // processor and listed before it.
    std::set<int> foreignProducts;

    bool operator==(const SimFaults&) const = default;
};

// Keys drop, corrupt, unplug, seed, slow, drop-at, corrupt-at, unplug-at-write, no-access,
// foreign, separated by commas, each at most once (the -at keys take positions separated by
// colons, foreign hexadecimal product IDs separated by colons); an empty text means no faults.
// Nothing (and a message in error) for anything else.
std::optional<SimFaults> ParseSimFaults(const std::string& text, std::string* error = nullptr);

}  // namespace korvel::sim
