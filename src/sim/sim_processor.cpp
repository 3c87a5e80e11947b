/*
 * Simulates the processor's command handling over HID reports. The constructor derives factory
 * channel and system images from the model's defaults. The processor keeps the working images,
 * group block, names, preset memory and a boot-loader flag as its state. Respond checks each
 * report and routes it to RespondNormal or, while in boot-loader mode, to the loader; that mode
 * ends when the loader reports an installed firmware. Reads, names and dumps are answered by
 * streaming reports, and writes patch the working images in place.
 */
#include "sim/sim_processor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/image/codecs.h"
#include "core/model/device_model.h"
#include "core/model/dsp_params.h"
#include "core/protocol/chunk_geometry.h"
#include "core/protocol/protocol_codes.h"

namespace korvel::sim {

namespace {

// The names are indexed by slot: slot 0 is Default and slots 1 to 6 are the numbered presets. Each
// name is shorter than the name field that ClearPreset copies it into.
constexpr const char* kFactoryPresetNames[kPresetSlots] = {
    "Default", "Preset 1", "Preset 2", "Preset 3", "Preset 4", "Preset 5", "Preset 6"};

}  // namespace

// Starts from a zero-filled report, so bytes after the payload stay zero, then frames the payload
// into it.
HidReport MakeReport(const Payload& payload) {
    HidReport r{};
    FrameReport(r, payload.data(), static_cast<int>(payload.size()));
    return r;
}

SimProcessor::SimProcessor(const SimSpec& spec)
    : spec_(spec),
      modelIndex_(ModelIndexFromLetters(spec.model, spec.subModel)),
      presets_(ChannelImageSize(modelIndex_, spec.firmwareDate),
               SystemImageSize(modelIndex_, spec.firmwareDate), spec.firmwareDate) {
    // A factory-fresh processor holds the defaults of its model.
    auto params = std::make_unique<DspParams>();
    ResetToDefaults(*params);
    params->modelIndex = modelIndex_;
    params->firmwareDate = spec.firmwareDate;
    DefaultRouting(*params, modelIndex_);
    EncodeChannelImage(*params);
    EncodeSystemImage(*params);
    // Only the first ChannelImageSize and SystemImageSize bytes of the encoded work buffers, the
    // sizes for this model and firmware, become the factory images.
    const auto& ch = params->images.channel.work;
    const auto& sys = params->images.system.work;
    factoryChannel_.assign(ch.begin(),
                           ch.begin() + ChannelImageSize(modelIndex_, spec.firmwareDate));
    factorySystem_.assign(sys.begin(),
                          sys.begin() + SystemImageSize(modelIndex_, spec.firmwareDate));
    // FactoryReset copies factoryChannel_ and factorySystem_, so it must run after they are set.
    FactoryReset();
}

uint16_t SimProcessor::productId() const {
    return inBootLoader_ ? kProductBootLoader : kProductNormal;
}

void SimProcessor::ClearPreset(int slot) {
    auto name = presets_.Name(slot);
    std::fill(name.begin(), name.end(), 0);
    // The name field is zeroed first, so the text is zero-padded to the full name field.
    std::memcpy(name.data(), kFactoryPresetNames[slot], std::strlen(kFactoryPresetNames[slot]));
    std::copy(factoryChannel_.begin(), factoryChannel_.end(), presets_.Channel(slot).begin());
    std::copy(factorySystem_.begin(), factorySystem_.end(), presets_.System(slot).begin());
}

void SimProcessor::FactoryReset() {
    channel_ = factoryChannel_;
    system_ = factorySystem_;
    group_.fill(0);
    for (auto& name : channelNames_)
        name.fill(0);
    // Erase sets everything, including the gap between slot 6 and the end of the dump region, to
    // 0xFF. Then every slot from 0 to 6 gets its factory record.
    presets_.Erase();
    for (int slot = 0; slot < kPresetSlots; ++slot)
        ClearPreset(slot);
    // The factory state has source 1 and current preset 0, the Default slot.
    source = 1;
    presetIndex = 0;
    setupWord = kFactorySetupWord;
}

bool SimProcessor::LoadImage(const std::string& which, const std::vector<uint8_t>& bytes) {
    // An unknown image name, or bytes whose size differs from the current image, is refused and
    // changes nothing.
    if (which == "channel" && bytes.size() == channel_.size()) {
        channel_ = bytes;
    } else if (which == "system" && bytes.size() == system_.size()) {
        system_ = bytes;
    } else if (which == "group" && bytes.size() == group_.size()) {
        std::copy(bytes.begin(), bytes.end(), group_.begin());
    } else {
        return false;
    }
    return true;
}

HidReport SimProcessor::DeviceInfoReply() const {
    Payload p(23, 0);
    p[0] = Code(Reply::DeviceInfo);
    p[1] = kDeviceInfoKind;
    // Identification text: maker tag, the three letters, then the firmware date.
    char ident[15] = {};
    // With sub-model A, model B, variant C and firmware 20191014, the text is KABC-V191014,
    // because % 1000000 keeps the last six digits. That is 12 characters, so the last two of the
    // 14 copied bytes are zero.
    std::snprintf(ident, sizeof ident, "K%c%c%c-V%06d", spec_.subModel, spec_.model, spec_.variant,
                  spec_.firmwareDate % 1000000);
    for (int i = 0; i < 14; ++i)
        p[3 + i] = static_cast<uint8_t>(ident[i]);
    p[17] = source;
    p[18] = presetIndex;
    p[20] = static_cast<uint8_t>(setupWord & 0xFF);
    p[21] = static_cast<uint8_t>((setupWord >> 8) & 0xFF);
    p[22] = static_cast<uint8_t>((setupWord >> 16) & 0xFF);
    return MakeReport(p);
}

// After a read request the processor streams the channel image, then the system image; the
// group block and the names follow their own requests.
void SimProcessor::StreamRead(std::vector<HidReport>& out) const {
    const int channelSize = static_cast<int>(channel_.size());
    const int c = ChunkCount(channelSize, kChannelChunkBytes);
    for (int k = 0; k < c; ++k) {
        const int start = kChannelChunkBytes * k;
        // len clips a chunk to what is left of the image. With 48-byte chunks, the chunk starting
        // at byte 96 of a 100-byte image carries 4 bytes.
        const int len = std::min(kChannelChunkBytes, channelSize - start);
        Payload p{Code(Reply::ChannelChunk), static_cast<uint8_t>(k)};
        p.insert(p.end(), channel_.begin() + start, channel_.begin() + start + len);
        out.push_back(MakeReport(p));
    }
    const int systemSize = static_cast<int>(system_.size());
    const int s = ChunkCount(systemSize, kSystemChunkBytes);
    for (int k = 0; k < s; ++k) {
        const int start = kSystemChunkBytes * k;
        const int len = std::min(kSystemChunkBytes, systemSize - start);
        Payload p{Code(Reply::SystemChunk), static_cast<uint8_t>(k)};
        p.insert(p.end(), system_.begin() + start, system_.begin() + start + len);
        out.push_back(MakeReport(p));
    }
}

// The names request is answered with the output names of the model, then the seven preset
// names.
void SimProcessor::StreamNames(std::vector<HidReport>& out) const {
    // Channel names are sent only for the model's output count, with the index in the second byte.
    // The preset names follow with indexes 0 to 6.
    for (int k = 0; k < OutputCount(modelIndex_); ++k) {
        Payload p{Code(Reply::ChannelName), static_cast<uint8_t>(k)};
        p.insert(p.end(), channelNames_[k].begin(), channelNames_[k].end());
        out.push_back(MakeReport(p));
    }
    for (int k = 0; k < kPresetSlots; ++k) {
        Payload p{Code(Reply::PresetName), static_cast<uint8_t>(k)};
        const auto name = presets_.Name(k);
        p.insert(p.end(), name.begin(), name.end());
        out.push_back(MakeReport(p));
    }
}

// The dump streams every block of the dump region in order, block number low byte first.
void SimProcessor::StreamDump(std::vector<HidReport>& out) const {
    for (int k = 0; k < presets_.blockCount(); ++k) {
        // The block number is sent low byte first, so block 600 (0x258) gives 0x58 then 0x02.
        Payload p{Code(Reply::DumpChunk), static_cast<uint8_t>(k & 0xFF),
                  static_cast<uint8_t>(k >> 8)};
        const auto block = presets_.Block(k);
        p.insert(p.end(), block.begin(), block.end());
        out.push_back(MakeReport(p));
    }
}

void SimProcessor::ApplyWrite(std::span<uint8_t> image, const uint8_t* pl, int n) {
    // The offset is big-endian, unlike the little-endian block numbers. Payload 07 01 02 10
    // followed by 16 data bytes writes image[258..273]. A write whose length the report does not
    // hold is dropped, and bytes past the image end are skipped.
    const int offset = pl[1] << 8 | pl[2];
    const int len = pl[3];
    if (n < 4 + len)
        return;
    for (int i = 0; i < len && offset + i < static_cast<int>(image.size()); ++i) {
        image[offset + i] = pl[4 + i];
    }
}

// Only the working images are stored; the slot's name stays as it was. The stored slot becomes the
// current preset.
void SimProcessor::StorePreset(int slot) {
    std::copy(channel_.begin(), channel_.end(), presets_.Channel(slot).begin());
    std::copy(system_.begin(), system_.end(), presets_.System(slot).begin());
    presetIndex = static_cast<uint8_t>(slot);
}

void SimProcessor::LoadPreset(int slot) {
    const auto ch = presets_.Channel(slot);
    const auto sys = presets_.System(slot);
    channel_.assign(ch.begin(), ch.end());
    system_.assign(sys.begin(), sys.end());
    presetIndex = static_cast<uint8_t>(slot);
}

SimResponse SimProcessor::Respond(const HidReport& in, int64_t nowMs) {
    SimResponse response;
    // A report with a bad checksum or a zero length byte gets no reply. Byte 1 is the payload
    // length, and the payload starts at byte 2.
    if (!ReportChecksumOk(in) || in[1] == 0)
        return response;
    const int n = in[1];
    const uint8_t* pl = in.data() + 2;
    if (!inBootLoader_)
        return RespondNormal(pl, n);
    // Replies from the loader are returned whatever its outcome, and only Installed returns to
    // normal mode.
    if (loader_.Handle(pl, n, nowMs, response.reports) == SimBootLoader::Outcome::Installed) {
        inBootLoader_ = false;
        response.event = SimEvent::LeaveBootLoader;
    }
    return response;
}

std::vector<HidReport> SimProcessor::Poll(int64_t nowMs) {
    std::vector<HidReport> out;
    // Outside the boot loader the processor sends nothing unprompted.
    if (inBootLoader_)
        loader_.Poll(nowMs, out);
    return out;
}

void SimProcessor::OnPlugged() {
    // A replug while in the boot loader resets the loader; in normal mode it does nothing.
    if (inBootLoader_)
        loader_.Reset();
}

// Commands the processor does not know, and known ones too short for their arguments, are
// ignored without a reply.
SimResponse SimProcessor::RespondNormal(const uint8_t* pl, int n) {
    SimResponse r;
    auto& out = r.reports;
    switch (static_cast<Command>(pl[0])) {
        case Command::DeviceInfo:
            // Only the known kind byte gets a reply.
            if (n >= 2 && pl[1] == kDeviceInfoKind)
                out.push_back(DeviceInfoReply());
            break;
        case Command::StorePreset:  // store the settings in use into slot p, confirmed
            if (n >= 2 && pl[1] < kPresetSlots) {
                StorePreset(pl[1]);
                out.push_back(MakeReport({Code(Reply::PresetStored)}));
            }
            break;
        case Command::Read:  // slot p (0..6) becomes the settings in use; kReadCurrent (or
                             // any other value) reads the settings in use as they are
            if (n >= 3 && pl[2] < kPresetSlots)
                LoadPreset(pl[2]);
            StreamRead(out);
            break;
        case Command::SelectSource:
            if (n >= 2)
                source = pl[1];
            break;
        case Command::ChannelImageWrite:
            ApplyWrite(channel_, pl, n);
            break;
        case Command::PresetName:
            // The name starts at pl[2], and the slot must be 0 to 6.
            if (n >= 2 + kNameBytes && pl[1] < kPresetSlots)
                std::copy(pl + 2, pl + 2 + kNameBytes, presets_.Name(pl[1]).begin());
            break;
        case Command::GroupBlockRequest: {
            Payload p{Code(Reply::GroupBlock), 0};
            p.insert(p.end(), group_.begin(), group_.end());
            out.push_back(MakeReport(p));
            break;
        }
        case Command::StartFirmwareUpdate:  // restart into the boot loader
            // The flag takes effect from the next report, which Respond routes to the loader.
            inBootLoader_ = true;
            loader_.Reset();
            r.event = SimEvent::EnterBootLoader;
            break;
        case Command::SystemImageWrite:
            ApplyWrite(system_, pl, n);
            break;
        case Command::FactoryReset:  // factory reset, then a restart
            FactoryReset();
            r.event = SimEvent::Restart;
            break;
        case Command::DumpPresets:  // the argument (6, the numbered presets) does not change what
                                    // is dumped
            StreamDump(out);
            break;
        case Command::ChannelName:
            // The channel index is limited to 16, whatever the model's output count.
            if (n >= 2 + kNameBytes && pl[1] < 16)
                std::copy(pl + 2, pl + 2 + kNameBytes, channelNames_[pl[1]].begin());
            break;
        case Command::NamesRequest:
            StreamNames(out);
            break;
        case Command::DeletePresets:  // presets 1..6 by mask back to the factory record, confirmed
            if (n >= 2) {
                for (int i = 0; i < 6; ++i) {
                    // Bit i of the mask clears slot i + 1, so mask 0x05 clears presets 1 and 3.
                    // Slot 0 is not cleared here, and the confirmation is sent even for mask 0.
                    if (pl[1] & (1 << i))
                        ClearPreset(i + 1);
                }
                out.push_back(MakeReport({Code(Reply::PresetsDeleted)}));
            }
            break;
        case Command::FileChunk:  // one block of a whole-memory load, written at once; every
                                  // block (also the last, and one past the dump region) is answered
                                  // by a request for the next
            if (n >= 3 + kDeviceBlockBytes) {
                // The block number is low byte first. The reply echoes the same two bytes, even
                // when WriteBlock refused the block.
                presets_.WriteBlock(pl[1] | pl[2] << 8, pl + 3);
                out.push_back(MakeReport({Code(Reply::LoadRequest), pl[1], pl[2]}));
            }
            break;
        case Command::GroupBlockWrite: {
            ApplyWrite(group_, pl, n);
            break;
        }
        case Command::SetupWord:
            if (n >= 4)
                setupWord = static_cast<uint32_t>(pl[1] | pl[2] << 8 | pl[3] << 16);
            break;
        default:
            break;
    }
    return r;
}

}  // namespace korvel::sim
