#pragma once
// What the simulated processor holds (its channel image, system image and group block) and the
// image writes that change it.

#include <string>
#include <vector>

#include "core/protocol/hid_report.h"

namespace korvel::sim {
class SimBackend;
}

namespace korvel::test {

struct HeldImages {
    std::vector<uint8_t> channel;
    std::vector<uint8_t> system;
    std::vector<uint8_t> group;
    bool operator==(const HeldImages&) const = default;
};

// The three images the processor holds now.
HeldImages HeldBy(sim::SimBackend& sim);

// The bytes in which held differs from expected, image by image, as "offset:expected>held".
std::string DescribeDifference(const HeldImages& expected, const HeldImages& held);

// A report the console wrote that changes an image: a channel or system image write or a group
// block write.
bool IsImageWrite(const HidReport& report);

// Three sync periods without an image write: the console has written what it had to write.
inline constexpr int kImageWritesQuietMs = 300;

// The image writes the console makes until none came for kImageWritesQuietMs (events are
// processed meanwhile).
int ImageWritesUntilQuiet(sim::SimBackend& sim);

}  // namespace korvel::test
