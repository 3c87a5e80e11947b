#pragma once
// The processor's firmware boot loader, as pure logic. It drives the transfer:
//
//   loader  [0xFE]            announces itself, again every second until the console answers
//   console [0xFC]
//   loader  [0xFF, hi, lo]    asks for chunk k (k big-endian), starting at 0
//   console [0xFD, hi, lo, 56 bytes]
//   ...                       the loader asks for k + 1 after each chunk it takes
//   console [0xFE, sum]       instead of the chunk after the last one
//   loader  [0xFF, 0xFF, 0xFF] when the sum matches; on a mismatch it drops what it received
//                             and waits for the console again, announcing itself a second
//                             later; after three mismatches in a row it abandons the update
//                             and stays silent (a [0xFC] from the console still starts a
//                             new transfer)
//   console [0xFF]
//   loader  restarts the processor with the new firmware
//
// The loader cannot tell the 0xFF fill of the last chunk from image bytes of 0xFF: it takes the
// image to end where the sum of the bytes before matches the console's checksum, dropping the
// fewest trailing 0xFF bytes of the last chunk that make it match.
//
// A request that stays unanswered for a second is sent again; a chunk other than the one asked
// for is ignored (a late answer to a repeated request).
//
// A loader that hangs (Hang) sends and answers nothing until it starts afresh (Reset: the
// processor plugged in again).

#include <cstdint>
#include <optional>
#include <vector>

#include "core/protocol/hid_report.h"

namespace korvel::sim {

class SimBootLoader {
  public:
    enum class Outcome { None, Installed };

    // The processor restarted into the loader: waiting for the console, nothing received.
    void Reset();

    // One command from the console (a checked payload). Replies go to out.
    Outcome Handle(const uint8_t* payload, int n, int64_t nowMs, std::vector<HidReport>& out);
    // Reports the loader sends on its own by nowMs: its announcement, a repeated request.
    void Poll(int64_t nowMs, std::vector<HidReport>& out);
    // The loader stops in the middle of what it was doing, silent until the next Reset.
    void Hang() { hung_ = true; }

    // The firmware taken by the last successful transfer (data bytes, without the checksum).
    const std::vector<uint8_t>& installed() const { return installed_; }
    int failedChecks() const { return failedChecks_; }

  private:
    enum class State { Waiting, Receiving, Finishing };

    void Request(int64_t nowMs, std::vector<HidReport>& out);
    void WaitForConsole();
    std::optional<std::size_t> CheckedLength(uint8_t checksum) const;

    State state_ = State::Waiting;
    std::optional<int64_t> lastSentMs_;
    int expected_ = 0;
    std::vector<uint8_t> received_;
    std::vector<uint8_t> pending_;  // the verified image until the console's final [0xFF]
    std::vector<uint8_t> installed_;
    int failedChecks_ = 0;
    int failedInRow_ = 0;
    bool hung_ = false;
};

}  // namespace korvel::sim
