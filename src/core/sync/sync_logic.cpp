/*
 * Carries a read of the processor through its steps, using the shared LinkState. StartReadIfReady
 * sends the read request once device information is in. When the last chunk of an image lands, the
 * dispatcher's callbacks check that image's chunk bitset, then decode it or ask for the whole read
 * again. Timer5Tick asks again for whatever is still missing, or gives up. Image writes
 * (timer4Running) start only when both images were decoded in the same read. Retries stop once the
 * images, the group block and any requested names are all in.
 */
#include "core/sync/sync_logic.h"

#include "core/image/codecs.h"
#include "core/model/device_model.h"
#include "core/model/dsp_params.h"
#include "core/protocol/chunk_geometry.h"
#include "core/protocol/commands.h"
#include "core/protocol/image_sync.h"
#include "core/protocol/transmitter.h"
#include "core/sync/link_state.h"

namespace korvel {

namespace {
constexpr int kPollTicks = 30;

bool IsRetryTick(int ticks) {
    for (int t : kRetryAtTicks) {
        if (ticks == t)
            return true;
    }
    return false;
}
}  // namespace

void SyncLogic::Timer1Tick() {
    if (tx_.connected.load()) {
        if (st_.pollCounter == 0)
            tx_.SendPacket(cmd::DeviceInfoRequest());
        // pollCounter cycles through 0..29, so the request goes out on the first tick and then on
        // every 30th; PollTick sets it to 0 to force the request at once.
        st_.pollCounter = (st_.pollCounter + 1) % kPollTicks;
    } else {
        // Without a connection, the read goes back to idle and the device information is
        // forgotten, so StartReadIfReady waits until infoReceived is set again.
        st_.infoReceived = false;
        st_.presetNamesComplete = false;
        st_.readState = kReadStateIdle;
        st_.pollCounter = 0;
    }
    StartReadIfReady();
}

void SyncLogic::PollTick() {
    st_.pollCounter = 0;
    Timer1Tick();
}

bool SyncLogic::StartReadIfReady() {
    // At most one read runs at a time: a read in progress, or no device information yet, leaves
    // everything unchanged and returns false.
    if (st_.readState != kReadStateIdle || !st_.infoReceived)
        return false;
    st_.readState = kReadStateReading;
    // A new read gets a fresh budget of mend resends and drops any pending channel re-read.
    st_.mendResends = 0;
    st_.channelRereadPending = false;
    SendReadRequest(cmd::kReadCurrent);
    st_.namesRequestSent = false;
    st_.presetNamesComplete = false;
    st_.progress = 0;
    st_.retryCounter = 0;
    st_.timer5Running = true;
    return true;
}

void SyncLogic::SendReadRequest(uint8_t preset) {
    st_.readPreset = preset;
    // Clearing the chunk bitsets makes ReadIsComplete judge only chunks of this request; chunks
    // kept from an earlier request could hide a hole.
    st_.channelChunks.reset();
    st_.systemChunks.reset();
    // Both images come anew: nothing is written until both were decoded again.
    st_.readChannelDone = false;
    st_.readSystemDone = false;
    st_.readGroupDone = false;
    st_.timer4Running = false;
    tx_.SendPacket(cmd::ReadRequest(
        static_cast<uint8_t>(ReadChunkCount(p_.modelIndex, p_.firmwareDate)), preset));
}

void SyncLogic::ReadAgain() {
    SendReadRequest(st_.readPreset);
    st_.namesRequestSent = false;
    st_.presetNamesComplete = false;
    st_.progress = 0;
}

void SyncLogic::MendRead() {
    // With kMaxMendResends = 3, the read is asked again three times; the fourth read that ends
    // with a hole fails instead.
    if (st_.mendResends >= kMaxMendResends) {
        FailRead();
        return;
    }
    ++st_.mendResends;
    ReadAgain();
    // The re-read gets its own full retry schedule from zero.
    st_.retryCounter = 0;
    st_.timer5Running = true;
}

void SyncLogic::AskForMissing() {
    if (!st_.readChannelDone || !st_.readSystemDone) {
        // An image is only sent as a whole read.
        ReadAgain();
        return;
    }
    // Once both images are in, only the group block and the names can still be missing, and each
    // is asked for on its own.
    if (!st_.readGroupDone)
        tx_.SendPacket(cmd::GroupBlockRequest());
    // Names that did arrive stay: the processor sends them all again anyway.
    if (st_.namesRequestSent && !NamesComplete())
        tx_.SendPacket(cmd::NamesRequest());
}

// Giving up zeroes progress, stops timer 5 and starts failureCountdown at 400; readState is left
// as it is.
void SyncLogic::FailRead() {
    st_.progress = 0;
    st_.timer5Running = false;
    st_.retryCounter = 0;
    st_.failureCountdown = kFailureCountdownStart;
}

void SyncLogic::Timer5Tick() {
    if (!st_.infoReceived)
        return;
    ++st_.retryCounter;
    // Every read reply resets retryCounter, so with 100 ms ticks the retries come after silence:
    // ticks 10, 20 and 30 ask again, and tick 41 gives up because the check is > 40.
    if (IsRetryTick(st_.retryCounter)) {
        AskForMissing();
    } else if (st_.retryCounter > kRetryGiveUpTicks) {
        FailRead();
    }
}

int SyncLogic::Timer4Tick() {
    const auto reports = ImageSyncTick(p_, st_);
    for (const auto& r : reports)
        tx_.SendPacket(r);
    return static_cast<int>(reports.size());
}

bool SyncLogic::ReadIsComplete(bool systemImage) const {
    // Chunk counts round up: for an image of 1000 bytes in 64-byte chunks, (1000 + 63) / 64 = 16,
    // and all 16 bits must be set.
    const int size = systemImage ? SystemImageSize(p_.modelIndex, p_.firmwareDate)
                                 : ChannelImageSize(p_.modelIndex, p_.firmwareDate);
    const int chunkBytes = systemImage ? kSystemChunkBytes : kChannelChunkBytes;
    const int chunks = (size + chunkBytes - 1) / chunkBytes;
    for (int k = 0; k < chunks; ++k) {
        if (!(systemImage ? st_.systemChunks.test(k) : st_.channelChunks.test(k)))
            return false;
    }
    return true;
}

bool SyncLogic::NamesComplete() const {
    // Only the outputs the model has are checked; every preset-name bit must be set.
    for (int k = 0; k < OutputCount(p_.modelIndex); ++k) {
        if (!st_.channelNamesArrived.test(k))
            return false;
    }
    return st_.presetNamesArrived.all();
}

bool SyncLogic::WholeReadIn() const {
    // Names hold the read open only after they were asked for.
    return st_.readChannelDone && st_.readSystemDone && st_.readGroupDone &&
           (!st_.namesRequestSent || NamesComplete());
}

void SyncLogic::StopRetriesIfWhole() {
    if (WholeReadIn()) {
        st_.timer5Running = false;
        st_.retryCounter = 0;
    }
}

void SyncLogic::StartWritesIfBothImages() {
    // Both flags are cleared by every read request, so a system image alone, left from a spoiled
    // read, never starts the writes.
    if (st_.readChannelDone && st_.readSystemDone)
        st_.timer4Running = true;
}

void SyncLogic::OnReadReply() {
    // Any reply of the read restarts the retry spacing, so timer 5 acts only on silence.
    st_.retryCounter = 0;
}

void SyncLogic::OnNameArrived() {
    st_.presetNamesComplete = st_.presetNamesArrived.all();
    StopRetriesIfWhole();
}

void SyncLogic::OnChannelImageLastChunk() {
    if (ReadIsComplete(false)) {
        ChannelImageComplete();
        return;
    }
    // A chunk of this read was lost or corrupted: decoding now would put stale bytes into the
    // model, and a later edit would write them back. Ask for the whole read again.
    st_.channelRereadPending = true;
    MendRead();
}

void SyncLogic::OnSystemImageLastChunk() {
    if (st_.channelRereadPending)
        return;  // the read is asked again anyway
    if (!st_.readChannelDone) {
        // The channel image of this read never completed (its last chunk was lost): the
        // processor has moved on to the system image. Both come again.
        MendRead();
        return;
    }
    if (ReadIsComplete(true)) {
        SystemImageComplete();
        return;
    }
    MendRead();
}

void SyncLogic::ChannelImageComplete() {
    st_.channelRereadPending = false;
    DecodeChannelImage(p_);
    st_.readChannelDone = true;
    // The group block and names are asked for only once the channel image has decoded; the names
    // bitsets are cleared just before the request, so names from an earlier request do not count.
    tx_.SendPacket(cmd::GroupBlockRequest());
    if (!st_.namesRequestSent) {
        st_.namesRequestSent = true;
        st_.channelNamesArrived.reset();
        st_.presetNamesArrived.reset();
        tx_.SendPacket(cmd::NamesRequest());
    }
    st_.completionBits |= kChannelDecoded;
    StartWritesIfBothImages();
    StopRetriesIfWhole();
}

void SyncLogic::SystemImageComplete() {
    DecodeSystemImage(p_);
    st_.readSystemDone = true;
    st_.completionBits |= kSystemDecoded;
    StartWritesIfBothImages();
    StopRetriesIfWhole();
}

void SyncLogic::OnGroupBlockStored() {
    DecodeGroupBlock(p_);
    st_.readGroupDone = true;
    st_.completionBits |= kGroupDecoded;
    StopRetriesIfWhole();
}

void SyncLogic::RequestPresetLoad(uint8_t preset) {
    // A preset load is a new read with a fresh mend budget; readState, progress and
    // namesRequestSent are left unchanged.
    st_.mendResends = 0;
    st_.channelRereadPending = false;
    SendReadRequest(preset);
    // The preset's images are watched like any read: what is lost is asked for again.
    st_.retryCounter = 0;
    st_.timer5Running = true;
}

void SyncLogic::OnDeviceRemoved() {
    // Clearing infoReceived makes Timer5Tick do nothing and keeps StartReadIfReady from starting a
    // read; readState is not reset here.
    st_.infoReceived = false;
    st_.presetNamesComplete = false;
    st_.timer4Running = false;
    st_.timer5Running = false;
}

bool SyncLogic::OnBootLoaderFound() {
    // The loader flag is set before the image check, so it holds even when false is returned.
    tx_.bootLoader.store(true);
    if (st_.firmwareImage.empty())
        return false;
    tx_.SendPacket(cmd::LoaderAcknowledge());
    st_.progress = 0;
    return true;
}

void SyncLogic::OnProcessorFound() {
    tx_.bootLoader.store(false);
    st_.firmwareAbandoned = false;
}

}  // namespace korvel
