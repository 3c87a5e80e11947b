#include "core/firmware/firmware_transfer.h"

#include "core/model/dsp_params.h"
#include "core/protocol/commands.h"
#include "core/protocol/file_transfer.h"
#include "core/protocol/protocol_codes.h"
#include "core/protocol/transmitter.h"
#include "core/sync/link_state.h"

namespace korvel {

void LoadFirmwareImage(LinkState& st, std::string_view path, std::vector<uint8_t> image) {
    st.firmwareFileName = std::string(path);
    st.firmwareImage = std::move(image);
    st.lastChunkSent = false;
    st.firmwareChecksum = st.firmwareImage.empty() ? 0 : st.firmwareImage.back();
    st.firmwareNextChunk = 0;
    st.firmwareDone = false;
    st.firmwareAbandoned = false;
}

void DropFirmwareImage(LinkState& st) {
    st.firmwareFileName.clear();
    st.firmwareImage.clear();
    st.firmwareImage.shrink_to_fit();
    st.lastChunkSent = false;
    st.firmwareNextChunk = 0;
}

ImageVerdict OfferFirmwareImage(std::string_view path, std::string_view fileName,
                                std::vector<uint8_t> image, UpdateEntry entry, const DspParams& p,
                                LinkState& st, Transmitter& tx) {
    const bool anyModel = entry == UpdateEntry::BootLoaderPrompt;
    const ImageVerdict verdict =
        CheckFirmwareImage(fileName, image, p.modelIndex, p.plus, anyModel);
    if (verdict != ImageVerdict::Accepted) {
        // A refused image replaces nothing but is not kept either.
        if (verdict == ImageVerdict::BadChecksum)
            DropFirmwareImage(st);
        return verdict;
    }
    LoadFirmwareImage(st, path, std::move(image));
    st.progress = 0;
    if (entry == UpdateEntry::RunningProcessor) {
        // No parameter write from now on: the processor is about to restart.
        st.timer4Running = false;
        st.restartExpected = true;
        tx.SendPacket(cmd::StartFirmwareUpdate());
    } else {
        tx.bootLoader.store(true);
        tx.SendPacket(cmd::LoaderAcknowledge());
    }
    return verdict;
}

void AnswerFirmwareRequest(LinkState& st, Transmitter& tx, uint8_t a, uint8_t b) {
    if (st.lastChunkSent) {
        st.lastChunkSent = false;
        tx.SendPacket(cmd::FirmwareChecksum(st.firmwareChecksum));
        ++st.firmwareAnswers;
        return;
    }
    if (a == kLoaderFinishedByte && b == kLoaderFinishedByte) {
        tx.SendPacket(cmd::FirmwareFinished());
        tx.bootLoader.store(false);
        st.progress = 1000;
        st.firmwareDone = true;
        DropFirmwareImage(st);
        ++st.firmwareAnswers;
        return;
    }
    SendFirmwareChunk(st, tx, a, b);
}

void SendFirmwareChunk(LinkState& st, Transmitter& tx, uint8_t a, uint8_t b) {
    const int k = a << 8 | b;
    // The loader asks for the chunks in order, from 0, and may ask again for the last one. A
    // request that skips ahead of what this transfer sent is not answered: a loader resuming a
    // transfer that another image began would end up with a mix of the two images.
    if (k > st.firmwareNextChunk)
        return;
    auto chunk = FirmwareChunkFor(st.firmwareImage, k, st.lastChunkSent, st.firmwareChecksum);
    if (!chunk)
        return;  // no image, or past its end: there is nothing to send
    tx.SendPacket(*chunk);
    st.firmwareNextChunk = k + 1;
    st.progress = k * 1000 / FirmwareChunkCount(st.firmwareImage);
    ++st.firmwareAnswers;
}

}  // namespace korvel
