/*
 * Runs a whole-device save or load as a small state machine over the shared link state. A Start
 * call resets the counters that the receive dispatcher advances and returns the first command.
 * Poll then compares the counter for the running kind with the last one shown, and reports
 * progress, completion or a stall. Reset clears this object's fields and the link state's transfer
 * fields but leaves saved_, so a completed save's file stays until TakeSavedFile.
 */
#include "core/preset/device_transfer.h"

#include <algorithm>

#include "core/preset/device_file.h"
#include "core/preset/file_text.h"
#include "core/protocol/commands.h"
#include "core/protocol/file_transfer.h"
#include "core/sync/link_state.h"

namespace korvel {

namespace {

// The first lines of text (each ending in CR LF): a processor that goes on dumping past its
// total between two polls adds nothing to the file.
std::string FirstLines(const std::string& text, int lines) {
    std::size_t end = 0;
    for (int n = 0; n < lines && end != std::string::npos; ++n) {
        end = text.find('\n', end);
        if (end != std::string::npos)
            ++end;
    }
    return end == std::string::npos ? text : text.substr(0, end);
}

}  // namespace

Payload DeviceTransfer::StartSave(LinkState& st, std::string path, int64_t nowMs) {
    Reset(st);
    kind_ = DeviceTransferKind::Save;
    savePath_ = std::move(path);
    lastBlockMs_ = nowMs;
    return cmd::DumpPresets();
}

Payload DeviceTransfer::StartLoad(LinkState& st, const DeviceFileCheck& file, std::string name,
                                  int64_t nowMs) {
    Reset(st);
    kind_ = DeviceTransferKind::Load;
    expectedBlocks_ = file.blocks;
    st.loadValues = file.lines;
    st.loadFileName = std::move(name);
    lastBlockMs_ = nowMs;
    // An accepted file holds every block: block 0 exists.
    return DeviceFileBlockCommand(st.loadValues, 0).value_or(Payload{});
}

int DeviceTransfer::BlockTotal(int firmwareDate) const {
    // A save keeps the default, so its total is the processor's; loading a 522-block file on a
    // 706-block processor completes at 522.
    return std::min(expectedBlocks_, DeviceBlockTotal(firmwareDate));
}

TransferUpdate DeviceTransfer::Poll(LinkState& st, int firmwareDate, int64_t nowMs) {
    TransferUpdate u;
    u.blocks = lastShown_;
    if (kind_ == DeviceTransferKind::None)
        return u;
    const int counter = kind_ == DeviceTransferKind::Save ? st.dumpCounter : st.loadCounter;
    // The stall clock restarts only when the counter moves, so a stall is measured from the last
    // block seen or from the start.
    if (counter == lastShown_) {
        if (nowMs - lastBlockMs_ >= kTransferStallMs) {
            Cancel(st);
            u.event = TransferUpdate::Event::Stalled;
        }
        return u;
    }
    lastShown_ = counter;
    lastBlockMs_ = nowMs;
    const int total = BlockTotal(firmwareDate);
    u.blocks = std::min(total, counter);
    u.event = TransferUpdate::Event::Progress;
    if (counter < total)
        return u;
    FinishDeviceTransfer(st, total);
    u.event = TransferUpdate::Event::Completed;
    return u;
}

void DeviceTransfer::FinishDeviceTransfer(LinkState& st, int total) {
    // The text must be encoded before Reset, which clears dumpText.
    if (kind_ == DeviceTransferKind::Save)
        saved_ = {savePath_, EncodeFileText(FirstLines(
                                 st.dumpText, kDeviceFileHeaderLines + total * kDeviceBlockBytes))};
    Reset(st);
}

void DeviceTransfer::Cancel(LinkState& st) {
    Reset(st);
}

DeviceTransfer::SavedFile DeviceTransfer::TakeSavedFile() {
    SavedFile out = std::move(saved_);
    // Assigning after the move leaves a defined empty path, so a second call returns no file.
    saved_ = {};
    return out;
}

void DeviceTransfer::Reset(LinkState& st) {
    kind_ = DeviceTransferKind::None;
    savePath_.clear();
    expectedBlocks_ = kDefaultExpectedBlocks;
    lastShown_ = 0;
    st.dumpText.clear();
    st.dumpCounter = 0;
    st.loadFileName.clear();
    st.loadValues.clear();
    st.loadCounter = 0;
}

}  // namespace korvel
