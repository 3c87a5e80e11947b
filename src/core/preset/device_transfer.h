#pragma once
// A whole-device transfer as the preset manager runs it. Save: the processor dumps its preset
// memory block by block and the receive dispatcher builds the file text. Load: the console
// sends block 0 of a checked file and the dispatcher answers every block request with the next
// block. Poll, called on a timer, follows the dispatcher's counters: the progress, the end (the
// block total of the processor, or fewer when the file is smaller), and a transfer that stopped
// (no block for kTransferStallMs: a processor that stopped answering or went away).

#include <cstdint>
#include <string>
#include <vector>

#include "core/preset/device_file.h"
#include "core/protocol/hid_report.h"

namespace korvel {

struct DeviceFileCheck;
struct LinkState;

inline constexpr int64_t kTransferStallMs = 3000;
inline constexpr int kDefaultExpectedBlocks = kMaxDeviceBlocks;

enum class DeviceTransferKind { None, Save, Load };

struct TransferUpdate {
    enum class Event {
        None,       // nothing new
        Progress,   // more blocks: show blocks
        Completed,  // every block moved; a save's file is ready (TakeSavedFile)
        Stalled,    // no block for kTransferStallMs: the transfer was cancelled
    };
    Event event = Event::None;
    int blocks = 0;  // the progress to show (at most the transfer's total)
};

class DeviceTransfer {
  public:
    // Starts a save into path (kept for the caller): returns the dump-all command.
    Payload StartSave(LinkState& st, std::string path, int64_t nowMs);
    // Starts loading an accepted file named name: returns the command carrying block 0.
    Payload StartLoad(LinkState& st, const DeviceFileCheck& file, std::string name, int64_t nowMs);
    // Follows the counters of the link state (call it every 50 ms or so).
    TransferUpdate Poll(LinkState& st, int firmwareDate, int64_t nowMs);
    // Stops the transfer: the pending file and text are forgotten, nothing more is sent and
    // nothing will be written.
    void Cancel(LinkState& st);

    DeviceTransferKind kind() const { return kind_; }
    bool running() const { return kind_ != DeviceTransferKind::None; }
    // The blocks that complete the running transfer on a processor of firmwareDate.
    int BlockTotal(int firmwareDate) const;

    // The file of a save that completed: its path and its bytes (empty path when none).
    struct SavedFile {
        std::string path;
        std::vector<uint8_t> bytes;
    };
    SavedFile TakeSavedFile();

  private:
    void Reset(LinkState& st);
    // Every block moved: a save's text becomes its file (the first total blocks only), then
    // the pending paths and the text are cleared.
    void FinishDeviceTransfer(LinkState& st, int total);

    DeviceTransferKind kind_ = DeviceTransferKind::None;
    std::string savePath_;
    int expectedBlocks_ = kDefaultExpectedBlocks;
    int lastShown_ = 0;
    int64_t lastBlockMs_ = 0;
    SavedFile saved_;
};

}  // namespace korvel
