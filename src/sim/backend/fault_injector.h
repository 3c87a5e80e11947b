#pragma once
// Decides the fate of each reply report of the simulated processor from the fault settings:
// delivered, lost or delivered with a wrong sum; and when the device goes away. The decisions
// come from a seeded generator, so the same seed gives the same faults for the same sequence
// of replies.

#include <cstdint>
#include <random>

#include "core/protocol/hid_report.h"
#include "sim/sim_faults.h"

namespace korvel::sim {

class FaultInjector {
  public:
    enum class Fate { Deliver, Drop, Corrupt };

    explicit FaultInjector(const SimFaults& faults) : faults_(faults), rng_(faults.seed) {}

    // The fate of the next reply report. Every call draws the same amount from the generator,
    // whatever the outcome.
    Fate Next();
    // Counts one report read by the console; true once, for the report after which the device
    // is unplugged.
    bool CountDelivered();
    // Counts one report written by the console; true once, for the write at which the device
    // goes away.
    bool CountWritten();

    const SimFaults& faults() const { return faults_; }

  private:
    double Uniform();

    SimFaults faults_;
    std::mt19937_64 rng_;
    int delivered_ = 0;
    int sent_ = 0;     // reply reports the processor sent
    int written_ = 0;  // reports the console wrote
};

// Spoils the sum byte of a framed report (it becomes off by one).
void CorruptSum(HidReport& report);

}  // namespace korvel::sim
