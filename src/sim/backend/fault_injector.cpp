/*
 * Decides each simulated report's fate and counts deliveries and writes for planned unplugs. Next
 * draws both random numbers before it checks the fixed positions, so the random sequence is the
 * same whether or not a position is listed.
 */
#include "sim/backend/fault_injector.h"

namespace korvel::sim {

double FaultInjector::Uniform() {
    // 53 random bits into [0, 1): the same values on every standard library.
    return static_cast<double>(rng_() >> 11) * 0x1.0p-53;
}

FaultInjector::Fate FaultInjector::Next() {
    const double lost = Uniform();
    const double spoiled = Uniform();
    ++sent_;
    if (faults_.dropAt.count(sent_))
        return Fate::Drop;
    if (faults_.corruptAt.count(sent_))
        return Fate::Corrupt;
    if (lost < faults_.drop)
        return Fate::Drop;
    if (spoiled < faults_.corrupt)
        return Fate::Corrupt;
    return Fate::Deliver;
}

bool FaultInjector::CountDelivered() {
    ++delivered_;
    // With unplugAfter 3, only the third delivery returns true; 0 turns this off.
    return faults_.unplugAfter > 0 && delivered_ == faults_.unplugAfter;
}

bool FaultInjector::CountWritten() {
    ++written_;
    return faults_.unplugAtWrite > 0 && written_ == faults_.unplugAtWrite;
}

void CorruptSum(HidReport& report) {
    const int n = report[1];
    if (n >= 1 && n <= kMaxPayload)
        report[2 + n] = static_cast<uint8_t>(report[2 + n] + 1);
}

}  // namespace korvel::sim
