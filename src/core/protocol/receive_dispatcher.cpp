#include "core/protocol/receive_dispatcher.h"

#include "core/firmware/firmware_transfer.h"
#include "core/model/device_model.h"
#include "core/model/dsp_params.h"
#include "core/protocol/chunk_geometry.h"
#include "core/protocol/commands.h"
#include "core/protocol/file_transfer.h"
#include "core/protocol/protocol_codes.h"
#include "core/protocol/transmitter.h"
#include "core/sync/link_state.h"
#include "core/sync/sync_logic.h"

namespace korvel {

bool ReceiveDispatcher::Dispatch(const HidReport& report) {
    if (!ReportChecksumOk(report))
        return false;
    const int n = report[1];
    // The payload is read from the whole slot: a short reply leaves the rest of the 65 bytes.
    const uint8_t* pl = report.data() + 2;
    if (n == 0)
        return true;
    switch (static_cast<Reply>(pl[0])) {
        case Reply::DeviceInfo:
            DeviceInfo(pl, n);
            break;
        case Reply::ChannelChunk:
            ChannelChunk(pl);
            break;
        case Reply::PresetStored:
            st_.saveDone = true;
            break;
        case Reply::PresetName:
            PresetName(pl);
            break;
        case Reply::SystemChunk:
            SystemChunk(pl);
            break;
        case Reply::ChannelName:
            ChannelName(pl);
            break;
        case Reply::PresetsDeleted:
            st_.deleteDone = true;
            break;
        case Reply::DumpChunk:
            DumpChunk(pl);
            break;
        case Reply::LoadRequest:
            LoadRequest(pl);
            break;
        case Reply::GroupBlock:
            GroupBlock(pl);
            break;
        case Reply::LoaderReady:
            // The loader is ready. It is answered only with an image to send: a transfer begun
            // without one would leave the loader waiting for chunks that never come.
            tx_.bootLoader.store(true);
            if (!st_.firmwareImage.empty())
                tx_.SendPacket(cmd::LoaderAcknowledge());
            break;
        case Reply::FirmwareRequest:
            FirmwareRequest(pl);
            break;
        default:
            break;
    }
    return true;
}

void ReceiveDispatcher::DeviceInfo(const uint8_t* pl, int n) {
    if (pl[1] != kDeviceInfoKind)
        return;
    p_.identification.fill(0);
    for (int i = 0; i < 14; ++i)
        p_.identification[i] = static_cast<char>(pl[3 + i]);
    p_.source = pl[17];
    p_.presetIndex = pl[18] >= 8 ? 0 : pl[18];
    p_.setupWord = n > 20 ? static_cast<uint32_t>(pl[20] | pl[21] << 8 | pl[22] << 16) : 0;
    if (!st_.infoReceived) {
        IdentifyDevice(p_, pl, n);
        ResetGroupBlock(p_);
    }
    st_.infoReceived = true;
}

namespace {

// Stores chunk k of an image read (the last chunk carries what is left of the image) and notes
// that it arrived. Returns the number of chunks of the image.
template <std::size_t N, std::size_t M>
int StoreChunk(ImageShadow<N>& image, int size, int chunkSize, int k, const uint8_t* data,
               std::bitset<M>& arrived) {
    const int chunks = ChunkCount(size, chunkSize);
    if (k < chunks) {
        const int len = k == chunks - 1 ? size - chunkSize * (chunks - 1) : chunkSize;
        image.Store(static_cast<std::size_t>(chunkSize) * k, data, len);
        arrived.set(k);
    }
    return chunks;
}

}  // namespace

void ReceiveDispatcher::ChannelChunk(const uint8_t* pl) {
    const int k = pl[1];
    const int chunks =
        StoreChunk(p_.images.channel, ChannelImageSize(p_.modelIndex, p_.firmwareDate),
                   kChannelChunkBytes, k, pl + 2, st_.channelChunks);
    if (k >= chunks)
        return;  // not a chunk of this image: it says nothing about the read's progress
    st_.transferKind = kTransferChannel;
    sync_.OnReadReply();
    st_.progress = (k + 1) * 1000 / chunks;
    if (k == chunks - 1)
        sync_.OnChannelImageLastChunk();
}

void ReceiveDispatcher::SystemChunk(const uint8_t* pl) {
    const int k = pl[1];
    const int chunks = StoreChunk(p_.images.system, SystemImageSize(p_.modelIndex, p_.firmwareDate),
                                  kSystemChunkBytes, k, pl + 2, st_.systemChunks);
    if (k >= chunks)
        return;
    st_.transferKind = kTransferSystem;
    sync_.OnReadReply();
    st_.progress = (k + 1) * 1000 / chunks;
    if (k == chunks - 1)
        sync_.OnSystemImageLastChunk();
}

void ReceiveDispatcher::PresetName(const uint8_t* pl) {
    const int preset = pl[1];
    if (preset >= kPresetCount)
        return;
    SetNameFromWire(p_.presetNames[preset], pl + 2);
    // The names are complete when every one arrived, not when the last index did: a lost
    // name would otherwise stay the previous processor's.
    st_.presetNamesArrived.set(preset);
    sync_.OnReadReply();
    sync_.OnNameArrived();
}

void ReceiveDispatcher::ChannelName(const uint8_t* pl) {
    const int k = pl[1];
    if (k >= kMaxOutputs)
        return;
    SetNameFromWire(p_.outputs[k].name, pl + 2);
    st_.channelNamesArrived.set(k);
    bool all = true;
    for (int i = 0; i < OutputCount(p_.modelIndex); ++i)
        all = all && st_.channelNamesArrived.test(i);
    if (all)
        st_.completionBits |= kNamesReceived;
    sync_.OnReadReply();
    sync_.OnNameArrived();
}

void ReceiveDispatcher::DumpChunk(const uint8_t* pl) {
    const int chunk = pl[1] | pl[2] << 8;
    // A dump starts at chunk 0 and goes on in order up to the largest preset memory; anything
    // else (a lost chunk, a stream nobody asked for) is not appended, so the text never holds
    // a hole and never grows past one whole memory.
    if (chunk >= kLoadChunkLimit || (chunk != 0 && chunk != st_.dumpCounter))
        return;
    AppendDeviceBlock(st_.dumpText, chunk, pl + 3, p_.firmwareDate);
    st_.dumpCounter = chunk + 1;
}

void ReceiveDispatcher::LoadRequest(const uint8_t* pl) {
    const int next = (pl[1] | pl[2] << 8) + 1;
    st_.loadCounter = next;
    if (next >= kLoadChunkLimit || st_.loadFileName.empty())
        return;
    SendDeviceFileBlock(next);
}

void ReceiveDispatcher::SendDeviceFileBlock(int k) {
    if (auto block = DeviceFileBlockCommand(st_.loadValues, k)) {
        tx_.SendPacket(*block);
    } else {
        // The file ends early or holds a value that is not a byte: the load is abandoned.
        st_.loadFileName.clear();
        st_.loadValues.clear();
    }
}

void ReceiveDispatcher::GroupBlock(const uint8_t* pl) {
    const int k = pl[1];
    if (k != 0)
        return;  // the block is one chunk; anything else is not part of it
    p_.images.group.Store(0, pl + 2, kGroupBlockSize);
    st_.transferKind = kTransferGroup;
    st_.progress = 1000;
    sync_.OnReadReply();
    sync_.OnGroupBlockStored();
}

void ReceiveDispatcher::FirmwareRequest(const uint8_t* pl) {
    AnswerFirmwareRequest(st_, tx_, pl[1], pl[2]);
}

}  // namespace korvel
