#include "core/sync/sync_logic.h"

#include "core/image/codecs.h"
#include "core/model/device_model.h"
#include "core/model/dsp_params.h"
#include "core/protocol/commands.h"
#include "core/protocol/image_sync.h"
#include "core/protocol/transmitter.h"
#include "core/sync/link_state.h"

namespace korvel {

namespace {
constexpr int kPollTicks = 30;
constexpr int kRetryGiveUp = 40;
}  // namespace

void SyncLogic::Timer1Tick() {
    if (tx_.connected.load()) {
        if (st_.pollCounter == 0)
            tx_.SendPacket(cmd::DeviceInfoRequest());
        st_.pollCounter = (st_.pollCounter + 1) % kPollTicks;
    } else {
        st_.infoReceived = false;
        st_.presetNamesComplete = false;
        st_.readState = kReadStateIdle;
        st_.pollCounter = 0;
    }
    StartReadIfReady();
}

bool SyncLogic::StartReadIfReady() {
    if (st_.readState != kReadStateIdle || !st_.infoReceived)
        return false;
    st_.readState = kReadStateReading;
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
    st_.channelChunks.reset();
    st_.systemChunks.reset();
    tx_.SendPacket(cmd::ReadRequest(
        static_cast<uint8_t>(ReadChunkCount(p_.modelIndex, p_.firmwareDate)), preset));
}

void SyncLogic::ReadAgain() {
    SendReadRequest(st_.readPreset);
    st_.namesRequestSent = false;
    st_.presetNamesComplete = false;
    st_.progress = 0;
}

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
    if (st_.retryCounter == 10 || st_.retryCounter == 20 || st_.retryCounter == 30) {
        ReadAgain();
    } else if (st_.retryCounter > kRetryGiveUp) {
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
    if (systemImage) {
        const int size = SystemImageSize(p_.modelIndex, p_.firmwareDate);
        const int chunks = (size + 55) / 56;
        for (int k = 0; k < chunks; ++k) {
            if (!st_.systemChunks.test(k))
                return false;
        }
        return true;
    }
    const int size = ChannelImageSize(p_.modelIndex, p_.firmwareDate);
    const int chunks = (size + 31) / 32;
    for (int k = 0; k < chunks; ++k) {
        if (!st_.channelChunks.test(k))
            return false;
    }
    return true;
}

void SyncLogic::OnChannelImageLastChunk() {
    if (ReadIsComplete(false)) {
        ChannelImageComplete();
        return;
    }
    // A chunk of this read was lost or corrupted: decoding now would put stale bytes into the
    // model, and a later edit would write them back. Ask for the whole read again.
    if (st_.mendResends >= kMaxMendResends) {
        FailRead();
        return;
    }
    ++st_.mendResends;
    st_.channelRereadPending = true;
    ReadAgain();
    st_.retryCounter = 0;
    st_.timer5Running = true;
}

void SyncLogic::OnSystemImageLastChunk() {
    if (st_.channelRereadPending)
        return;  // the read is asked again anyway
    if (ReadIsComplete(true)) {
        SystemImageComplete();
        return;
    }
    if (st_.mendResends >= kMaxMendResends) {
        FailRead();
        return;
    }
    ++st_.mendResends;
    ReadAgain();
    st_.retryCounter = 0;
    st_.timer5Running = true;
}

void SyncLogic::ChannelImageComplete() {
    st_.timer5Running = false;
    st_.channelRereadPending = false;
    DecodeChannelImage(p_);
    tx_.SendPacket(cmd::GroupBlockRequest());
    if (!st_.namesRequestSent) {
        st_.namesRequestSent = true;
        tx_.SendPacket(cmd::NamesRequest());
    }
    st_.completionBits |= kChannelDecoded;
}

void SyncLogic::SystemImageComplete() {
    DecodeSystemImage(p_);
    st_.timer4Running = true;
    st_.completionBits |= kSystemDecoded;
}

void SyncLogic::OnGroupBlockStored() {
    DecodeGroupBlock(p_);
    st_.completionBits |= kGroupDecoded;
}

void SyncLogic::RequestPresetLoad(uint8_t preset) {
    st_.timer4Running = false;
    st_.mendResends = 0;
    st_.channelRereadPending = false;
    SendReadRequest(preset);
}

void SyncLogic::OnDeviceRemoved() {
    st_.infoReceived = false;
    st_.presetNamesComplete = false;
    st_.timer4Running = false;
}

bool SyncLogic::OnBootLoaderFound() {
    tx_.bootLoader.store(true);
    if (st_.firmwareImage.empty())
        return false;
    tx_.SendPacket(cmd::LoaderAcknowledge());
    st_.progress = 0;
    return true;
}

}  // namespace korvel
