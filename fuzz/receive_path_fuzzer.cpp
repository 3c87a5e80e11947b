// Fuzz target: the console's receive path. Reports from the processor go through the receive
// dispatcher into the sync logic, the image codecs and the image writes, interleaved with the
// ticks of the sync controller's timers, unplugs, preset loads and edits of the model, all on
// one thread as the console's window thread runs them.
//
// The input is a list of steps; each starts with a selector byte whose low nibble says:
//   0  a report from the processor: the next 65 bytes, the length byte taken modulo 63 and the
//      sum byte set to match, so that it passes the check
//   1  a report as it is: the next 65 bytes (bad lengths and sums)
//   2  a tick of timer 1
//   3  a tick of timer 5 (only while it runs)
//   4  a tick of timer 4, the image writes (only while it runs)
//   5  the processor is unplugged (and timer 1 ticks); 6 it is plugged back in
//   7  the preset manager loads a preset: the next byte is the preset
//   8  the user edits the model: the next 4 bytes pick the output, the field and the value
//   9  a firmware image is chosen: the next 2 bytes give its length
//   other values as 0.
// A step that needs more bytes than are left ends the input.
//
// Besides crashes and undefined behaviour the target checks the rule that keeps a lost report
// from overwriting the processor: an image write goes out only when every chunk of both images
// arrived (with a good sum) after the console last asked for a read.

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/model/device_model.h"
#include "core/protocol/chunk_geometry.h"
#include "core/protocol/hid_report.h"
#include "core/protocol/image_sync.h"
#include "core/protocol/protocol_codes.h"
#include "core/sync/replayer.h"

namespace {

using namespace korvel;

class Steps {
  public:
    Steps(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool Take(uint8_t* out, size_t n) {
        if (size_ - pos_ < n)
            return false;
        std::memcpy(out, data_ + pos_, n);
        pos_ += n;
        return true;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

void Require(bool ok) {
    if (!ok)
        std::abort();
}

// Watches the conversation from outside: which chunks of each image the processor sent since
// the console's last read request.
class ReadWitness {
  public:
    void Received(const HidReport& r) {
        if (!ReportChecksumOk(r) || r[1] == 0)
            return;
        const uint8_t code = r[2];
        const uint8_t k = r[3];
        if (code == Code(Reply::ChannelChunk) && k < channel_.size())
            channel_.set(k);
        if (code == Code(Reply::SystemChunk) && k < system_.size())
            system_.set(k);
    }

    void Sent(const HidReport& r, const DspParams& p) {
        const uint8_t code = r[2];
        if (code == Code(Command::Read)) {
            channel_.reset();
            system_.reset();
        } else if (code == Code(Command::ChannelImageWrite) ||
                   code == Code(Command::SystemImageWrite)) {
            Require(Whole(channel_, ChannelImageSize(p.modelIndex, p.firmwareDate),
                          kChannelChunkBytes));
            Require(
                Whole(system_, SystemImageSize(p.modelIndex, p.firmwareDate), kSystemChunkBytes));
        }
    }

  private:
    template <std::size_t N>
    static bool Whole(const std::bitset<N>& arrived, int size, int chunkBytes) {
        const int chunks = ChunkCount(size, chunkBytes);
        for (int k = 0; k < chunks; ++k) {
            if (k >= static_cast<int>(N) || !arrived.test(k))
                return false;
        }
        return true;
    }

    std::bitset<256> channel_;
    std::bitset<256> system_;
};

// The console and what it sends, which goes nowhere: the pump would write it to the processor.
class Console {
  public:
    ConsoleCore& core() { return replayer_->core(); }

    void Report(const HidReport& r) {
        if (!core().tx.connected.load())
            return;  // nothing arrives while the processor is unplugged
        witness_.Received(r);
        for (const HidReport& sent : replayer_->Feed(r))
            witness_.Sent(sent, core().params);
    }

    void TakeSent() {
        auto& ring = core().tx.ring();
        while (!ring.Empty()) {
            witness_.Sent(ring.Front(), core().params);
            ring.Pop();
        }
    }

  private:
    std::unique_ptr<Replayer> replayer_ = std::make_unique<Replayer>();
    ReadWitness witness_;
};

// An edit as the windows make it: a value within the field's range, on an output the model has.
void Edit(DspParams& p, const uint8_t b[4]) {
    const int outputs = std::max(1, OutputCount(p.modelIndex));
    const int k = b[0] % outputs;
    OutputChannel& out = p.outputs[k];
    EqBand& band = out.bands[(b[1] >> 3) % kBandCount];
    const int v = b[2] | b[3] << 8;
    switch (b[1] & 7) {
        case 0:
            out.level = static_cast<uint16_t>(v % (kLevelOff + 1));
            break;
        case 1:
            out.phase = (v & 1) != 0;
            break;
        case 2:
            out.delay = static_cast<uint16_t>(v % (std::max(0, p.maxDelay) + 1));
            break;
        case 3:
            band.gain = static_cast<uint16_t>(v % (kGainMax + 1));
            break;
        case 4:
            band.freq = static_cast<uint16_t>(20 + v % 19981);
            break;
        case 5:
            out.hpf.slope = static_cast<uint8_t>(v % (kSlopeOff + 1));
            out.hpf.type = static_cast<uint8_t>((v >> 8) % 3);
            break;
        case 6:
            p.masterVolume = static_cast<uint8_t>(v % (kMasterOff + 1));
            break;
        default:
            p.inputLevels[k][(b[1] >> 3) % kInputSlots] =
                static_cast<uint8_t>(v % (kMasterOff + 1));
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Console console;
    ConsoleCore& core = console.core();
    Steps steps(data, size);
    uint8_t selector = 0;
    while (steps.Take(&selector, 1)) {
        switch (selector & 0x0F) {
            case 1: {
                HidReport r{};
                if (!steps.Take(r.data(), r.size()))
                    return 0;
                console.Report(r);
                break;
            }
            case 2:
                core.sync.Timer1Tick();
                break;
            case 3:
                if (core.state.timer5Running)
                    core.sync.Timer5Tick();
                break;
            case 4:
                if (core.state.timer4Running)
                    core.sync.Timer4Tick();
                break;
            case 5:
                core.tx.connected.store(false);
                // The host counts the changes the processor never received.
                if (core.state.readChannelDone && core.state.readSystemDone)
                    PendingImageWrites(core.params);
                core.sync.OnDeviceRemoved();
                // Timer 1 keeps running while the discovery looks for the processor again.
                core.sync.Timer1Tick();
                break;
            case 6:
                if (!core.tx.connected.load()) {
                    core.tx.ring().Reset();
                    core.tx.connected.store(true);
                }
                break;
            case 7: {
                uint8_t preset = 0;
                if (!steps.Take(&preset, 1))
                    return 0;
                core.sync.RequestPresetLoad(preset % kPresetCount);
                break;
            }
            case 8: {
                uint8_t b[4];
                if (!steps.Take(b, sizeof b))
                    return 0;
                Edit(core.params, b);
                break;
            }
            case 9: {
                uint8_t b[2];
                if (!steps.Take(b, sizeof b))
                    return 0;
                const size_t n = (b[0] | b[1] << 8) % 4096;
                core.state.firmwareImage.assign(n, 0);
                for (size_t i = 0; i < n; ++i)
                    core.state.firmwareImage[i] = static_cast<uint8_t>(i * 31 + b[0]);
                core.state.firmwareFileName = "fuzz.bin";
                break;
            }
            default: {
                HidReport r{};
                if (!steps.Take(r.data(), r.size()))
                    return 0;
                r[1] %= kMaxPayload + 1;
                r[2 + r[1]] = PayloadSum(r.data() + 2, r[1]);
                console.Report(r);
                break;
            }
        }
        console.TakeSent();
    }
    return 0;
}
