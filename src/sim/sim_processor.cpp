#include "sim/sim_processor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/image/codecs.h"
#include "core/model/device_model.h"
#include "core/model/dsp_params.h"

namespace korvel::sim {

HidReport MakeReport(const Payload& payload) {
    HidReport r{};
    FrameReport(r, payload.data(), static_cast<int>(payload.size()));
    return r;
}

SimProcessor::SimProcessor(const SimSpec& spec)
    : spec_(spec), modelIndex_(ModelIndexFromLetters(spec.model, spec.subModel)) {
    // A factory-fresh processor holds the defaults of its model.
    auto params = std::make_unique<DspParams>();
    ResetToDefaults(*params);
    params->modelIndex = modelIndex_;
    params->firmwareDate = spec.firmwareDate;
    DefaultRouting(*params, modelIndex_);
    EncodeChannelImage(*params);
    EncodeSystemImage(*params);
    const auto& ch = params->images.channel.work;
    const auto& sys = params->images.system.work;
    channel_.assign(ch.begin(), ch.begin() + ChannelImageSize(modelIndex_, spec.firmwareDate));
    system_.assign(sys.begin(), sys.begin() + SystemImageSize(modelIndex_, spec.firmwareDate));
    const char* defaults[] = {"Default",  "Preset 1", "Preset 2", "Preset 3",
                              "Preset 4", "Preset 5", "Preset 6"};
    for (int p = 0; p < 7; ++p) {
        std::memcpy(presetNames_[p].data(), defaults[p], std::strlen(defaults[p]));
    }
}

bool SimProcessor::LoadImage(const std::string& which, const std::vector<uint8_t>& bytes) {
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
    p[0] = 0x01;
    p[1] = 0x02;
    // Identification text: maker tag, the three letters, then the firmware date.
    const std::string date = std::to_string(spec_.firmwareDate);
    char ident[15] = {};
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

void SimProcessor::StreamRead(std::vector<HidReport>& out) const {
    const int c = static_cast<int>((channel_.size() + 31) / 32);
    for (int k = 0; k < c; ++k) {
        const int len = std::min<int>(32, static_cast<int>(channel_.size()) - 32 * k);
        Payload p{0x04, static_cast<uint8_t>(k)};
        p.insert(p.end(), channel_.begin() + 32 * k, channel_.begin() + 32 * k + len);
        out.push_back(MakeReport(p));
    }
    const int s = static_cast<int>((system_.size() + 55) / 56);
    for (int k = 0; k < s; ++k) {
        const int len = std::min<int>(56, static_cast<int>(system_.size()) - 56 * k);
        Payload p{0x0E, static_cast<uint8_t>(k)};
        p.insert(p.end(), system_.begin() + 56 * k, system_.begin() + 56 * k + len);
        out.push_back(MakeReport(p));
    }
}

void SimProcessor::StreamNames(std::vector<HidReport>& out) const {
    for (int k = 0; k < OutputCount(modelIndex_); ++k) {
        Payload p{0x0F, static_cast<uint8_t>(k)};
        p.insert(p.end(), channelNames_[k].begin(), channelNames_[k].end());
        out.push_back(MakeReport(p));
    }
    for (int k = 0; k < 7; ++k) {
        Payload p{0x0D, static_cast<uint8_t>(k)};
        p.insert(p.end(), presetNames_[k].begin(), presetNames_[k].end());
        out.push_back(MakeReport(p));
    }
}

void SimProcessor::ApplyWrite(std::vector<uint8_t>& image, const uint8_t* pl, int n) {
    const int offset = pl[1] << 8 | pl[2];
    const int len = pl[3];
    if (n < 4 + len)
        return;
    for (int i = 0; i < len && offset + i < static_cast<int>(image.size()); ++i) {
        image[offset + i] = pl[4 + i];
    }
}

std::vector<HidReport> SimProcessor::Handle(const HidReport& in) {
    std::vector<HidReport> out;
    if (!ReportChecksumOk(in) || in[1] == 0)
        return out;
    const int n = in[1];
    const uint8_t* pl = in.data() + 2;
    switch (pl[0]) {
        case 0x01:
            if (n >= 2 && pl[1] == 0x02)
                out.push_back(DeviceInfoReply());
            break;
        case 0x0F:
            StreamRead(out);
            break;
        case 0x11:
            ApplyWrite(channel_, pl, n);
            break;
        case 0x13: {
            Payload p{0x13, 0};
            p.insert(p.end(), group_.begin(), group_.end());
            out.push_back(MakeReport(p));
            break;
        }
        case 0x16:
            ApplyWrite(system_, pl, n);
            break;
        case 0x1A:
            StreamNames(out);
            break;
        case 0x1E: {
            std::vector<uint8_t> g(group_.begin(), group_.end());
            ApplyWrite(g, pl, n);
            std::copy(g.begin(), g.end(), group_.begin());
            break;
        }
        default:
            break;
    }
    return out;
}

}  // namespace korvel::sim
