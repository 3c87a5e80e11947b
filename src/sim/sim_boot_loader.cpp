/*
 * Runs the loader as a state machine. It stays in Waiting until the console acknowledges, moves to
 * Receiving as chunks arrive in order, and to Finishing once the checksum matches. The image is
 * installed on the console's final command. Handle reacts to commands. Poll sends the
 * announcement, or repeats the last request, once a second has passed since lastSentMs_. Both do
 * nothing while the loader is hung.
 */
#include "sim/sim_boot_loader.h"

#include "core/firmware/firmware_image.h"
#include "core/protocol/chunk_geometry.h"
#include "core/protocol/protocol_codes.h"

namespace korvel::sim {

namespace {

constexpr int64_t kRepeatMs = 1000;
constexpr int kChecksBeforeAbandon = 3;

HidReport Frame(std::initializer_list<uint8_t> payload) {
    HidReport r{};
    const std::vector<uint8_t> p(payload);
    FrameReport(r, p.data(), static_cast<int>(p.size()));
    return r;
}

}  // namespace

void SimBootLoader::Reset() {
    WaitForConsole();
    lastSentMs_.reset();
    failedInRow_ = 0;
    hung_ = false;
}

void SimBootLoader::WaitForConsole() {
    state_ = State::Waiting;
    expected_ = 0;
    received_.clear();
    pending_.clear();
}

// Records the send time, which Poll uses to repeat the request. In Finishing the request is the
// end marker. Otherwise the chunk number goes out big-endian, so chunk 258 is sent as 0x01, 0x02.
void SimBootLoader::Request(int64_t nowMs, std::vector<HidReport>& out) {
    lastSentMs_ = nowMs;
    if (state_ == State::Finishing) {
        out.push_back(
            Frame({Code(Reply::FirmwareRequest), kLoaderFinishedByte, kLoaderFinishedByte}));
    } else {
        out.push_back(Frame({Code(Reply::FirmwareRequest), static_cast<uint8_t>(expected_ >> 8),
                             static_cast<uint8_t>(expected_ & 0xFF)}));
    }
}

// Compares the sum modulo 256. Example: the last chunk ends in three fill bytes and the full sum
// misses. The loader then tries the length without one, two, then three of them. It stops at a
// non-fill byte, or when one byte past the last chunk's start remains, so at least one byte of the
// last chunk is always kept.
std::optional<std::size_t> SimBootLoader::CheckedLength(uint8_t checksum) const {
    if (received_.empty())
        return std::nullopt;
    unsigned sum = 0;
    for (uint8_t b : received_)
        sum += b;
    // Try the whole area, then without one more trailing fill byte of the last chunk each time.
    std::size_t length = received_.size();
    const std::size_t lastChunkStart = received_.size() - kFirmwareChunkBytes;
    for (;;) {
        if ((sum & 0xFF) == checksum)
            return length;
        if (length <= lastChunkStart + 1 || received_[length - 1] != kFirmwareFillByte)
            return std::nullopt;
        sum -= kFirmwareFillByte;
        --length;
    }
}

SimBootLoader::Outcome SimBootLoader::Handle(const uint8_t* pl, int n, int64_t nowMs,
                                             std::vector<HidReport>& out) {
    if (hung_)
        return Outcome::None;
    switch (static_cast<Command>(pl[0])) {
        case Command::LoaderAcknowledge:
            // A second acknowledgement (the console answers both the announcement and the
            // plug-in) finds the transfer already running and is ignored.
            if (state_ == State::Waiting) {
                state_ = State::Receiving;
                expected_ = 0;
                received_.clear();
                Request(nowMs, out);
            }
            break;
        case Command::FirmwareChunk: {
            if (state_ != State::Receiving || n < 3 + kFirmwareChunkBytes)
                break;
            const int k = pl[1] << 8 | pl[2];
            // Besides a wrong number, it also refuses any chunk from kMaxFirmwareChunks - 1 on.
            if (k != expected_ || expected_ + 1 >= static_cast<int>(kMaxFirmwareChunks))
                break;
            received_.insert(received_.end(), pl + 3, pl + 3 + kFirmwareChunkBytes);
            ++expected_;
            Request(nowMs, out);
            break;
        }
        case Command::FirmwareChecksum:
            if (state_ != State::Receiving || n < 2)
                break;
            if (auto length = CheckedLength(pl[1])) {
                pending_.assign(received_.begin(), received_.begin() + *length);
                state_ = State::Finishing;
                Request(nowMs, out);
            } else {
                // failedChecks_ counts every mismatch. failedInRow_ counts only those since the
                // last Reset, and at three it stops Poll's announcements.
                ++failedChecks_;
                ++failedInRow_;
                WaitForConsole();
                lastSentMs_ = nowMs;  // the next announcement comes a second later
            }
            break;
        case Command::FirmwareFinished:
            // Only a one-byte payload counts. Reset also clears the mismatch run, so the next
            // transfer starts afresh.
            if (state_ == State::Finishing && n == 1) {
                installed_ = pending_;
                Reset();
                return Outcome::Installed;
            }
            break;
        default:
            break;  // the loader knows no other command
    }
    return Outcome::None;
}

void SimBootLoader::Poll(int64_t nowMs, std::vector<HidReport>& out) {
    if (hung_)
        return;
    // Before anything has been sent, lastSentMs_ is empty, so the first poll announces at once.
    // After that, nothing goes out within a second of the last report.
    if (lastSentMs_ && nowMs - *lastSentMs_ < kRepeatMs)
        return;
    if (state_ == State::Waiting) {
        if (failedInRow_ >= kChecksBeforeAbandon)
            return;
        lastSentMs_ = nowMs;
        out.push_back(Frame({Code(Reply::LoaderReady)}));
    } else {
        Request(nowMs, out);
    }
}

}  // namespace korvel::sim
