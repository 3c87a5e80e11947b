// Fuzz target: a firmware image file through the console's checks (name, size, sum) and the
// start of the update, then the boot loader's requests as the receive dispatcher gets them:
// chunk numbers of any value, in any order, repeated, past the end.
//
// Input:
//   byte 0     bits 0..3 pick the file name (the rows of the image-name table, then names the
//              table does not hold), bit 4 the plus flag, bit 5 the boot-loader prompt (any
//              model's image), bit 6 a stretched image (below), bit 7 mends the last byte into
//              the image's sum so that the image passes the check
//   byte 1     the model index (modulo 16)
//   bytes 2, 3 the image's length n (little-endian); the next n bytes are the image file. A
//              stretched image repeats them up to the length of the two bytes after them
//              (little-endian), 16 KiB and a byte at most: a larger image only makes the checks
//              slower, and its chunks are out of reach of the requests an input makes
//   the rest   steps of three bytes [kind, a, b]; kind modulo 8:
//                0..3  the loader asks for chunk a * 256 + b (reply 0xFF a b)
//                4     the loader asks for the next a * 256 + b chunks in order
//                5     the loader announces itself (reply 0xFE)
//                6     the transfer is abandoned (the image is dropped)
//                7     the same file is offered again, from the same entry (three times at
//                      most)
//              a step cut short ends the input, and so does the loader's 513th request (one
//              input stays quick)
//
// Besides crashes and undefined behaviour the target holds the console to the transfer's
// rules, checked against its own reading of the file: an image is accepted only with its
// table name, a length of at least two bytes and a matching sum; a refused image sends
// nothing; each chunk carries exactly the file's data bytes with 0xFF after their end, only
// chunks that exist are sent, the sum only after the chunk holding the last data byte, and
// only after every chunk before it went out; the progress stays within 0..1000.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/firmware/firmware_image.h"
#include "core/firmware/firmware_transfer.h"
#include "core/protocol/hid_report.h"
#include "core/sync/console_core.h"

namespace {

using namespace korvel;

constexpr int kChunkBytes = 56;
constexpr std::size_t kHeader = 4;
constexpr std::size_t kMaxStretch = 16 * 1024 + 1;
constexpr int kMaxOffers = 3;  // the file offered again
constexpr int kMaxAsks = 512;  // requests of one input

void Require(bool ok) {
    if (!ok)
        std::abort();
}

std::string NameFor(uint8_t pick) {
    static const char* const kOthers[] = {
        "System_RA1.img", "system_RA1.IMG", "system_RA9.img", "", "system_RA1.img.bak", "x"};
    const std::size_t rows = std::size(kFirmwareImageNames);
    const std::size_t i = pick % (rows + std::size(kOthers));
    return i < rows ? std::string(kFirmwareImageNames[i].fileName) : kOthers[i - rows];
}

// The console as the loader sees it, with what it must send checked against the file.
class Transfer {
  public:
    Transfer(std::vector<uint8_t> file, bool accepted)
        : file_(std::move(file)), accepted_(accepted) {
        core_->tx.connected = true;
    }

    ConsoleCore& core() { return *core_; }

    // The file was offered (and accepted or refused): what the console sent.
    void Offered(ImageVerdict verdict, UpdateEntry entry) {
        Require((verdict == ImageVerdict::Accepted) == accepted_);
        const auto sent = Take();
        if (verdict != ImageVerdict::Accepted) {
            Require(sent.empty());
            return;
        }
        Require(sent.size() == 1);
        Require(sent[0] ==
                (entry == UpdateEntry::RunningProcessor ? Payload{0x14} : Payload{0xFC}));
        loaded_ = true;
        finished_ = false;
        sentChunks_.assign(ChunkCount(), false);
        lastSent_ = false;
    }

    void Dropped() {
        loaded_ = false;
        Require(Take().empty());
    }

    void Reply(const Payload& payload) {
        HidReport r{};
        FrameReport(r, payload.data(), static_cast<int>(payload.size()));
        core_->dispatcher.Dispatch(r);
        Check(payload);
    }

    // False when the input asked its last.
    bool Ask(int k) {
        if (asks_ >= kMaxAsks)
            return false;
        ++asks_;
        Reply({0xFF, static_cast<uint8_t>(k >> 8), static_cast<uint8_t>(k & 0xFF)});
        return true;
    }

    int nextChunk() const { return core_->state.firmwareNextChunk; }

  private:
    std::size_t DataLength() const { return file_.size() - 1; }
    int ChunkCount() const {
        return static_cast<int>((DataLength() + kChunkBytes - 1) / kChunkBytes);
    }

    std::vector<Payload> Take() {
        std::vector<Payload> out;
        auto& ring = core_->tx.ring();
        while (!ring.Empty()) {
            out.push_back(ReportPayload(ring.Front()));
            ring.Pop();
        }
        return out;
    }

    void Check(const Payload& reply) {
        const auto sent = Take();
        const int progress = core_->state.progress;
        Require(progress >= 0 && progress <= 1000);
        const bool transferring = loaded_ && !finished_;
        if (reply.size() == 3 && reply[0] == 0xFF && reply[1] == 0xFF && reply[2] == 0xFF &&
            !(transferring && lastSent_)) {
            // The loader took the image (also when it says so again): [0xFF], and the image is
            // dropped.
            Require(sent == std::vector<Payload>{{0xFF}});
            Require(progress == 1000);
            Require(core_->state.firmwareImage.empty());
            finished_ = true;
            return;
        }
        if (!transferring) {
            // No image (refused, dropped or taken): the loader's requests get nothing, its
            // announcement nothing either.
            Require(sent.empty());
            return;
        }
        Require(sent.size() <= 1);
        if (sent.empty())
            return;
        const Payload& p = sent[0];
        if (reply[0] == 0xFE) {
            Require(p == Payload{0xFC});
            return;
        }
        switch (p[0]) {
            case 0xFD:
                CheckChunk(p);
                break;
            case 0xFE:
                // The sum, once, after the chunk holding the last data byte and every one
                // before it.
                Require(lastSent_);
                Require(
                    std::all_of(sentChunks_.begin(), sentChunks_.end(), [](bool s) { return s; }));
                Require(p == Payload{0xFE, file_.back()});
                lastSent_ = false;
                break;
            default:
                Require(false);
        }
    }

    void CheckChunk(const Payload& p) {
        Require(p.size() == 3 + kChunkBytes);
        const int k = p[1] << 8 | p[2];
        Require(k < ChunkCount());
        for (int i = 0; i < kChunkBytes; ++i) {
            const std::size_t at = static_cast<std::size_t>(k) * kChunkBytes + i;
            Require(p[3 + i] == (at < DataLength() ? file_[at] : 0xFF));
        }
        // Chunks go in order: none before the one ahead of it was sent.
        Require(k == 0 || sentChunks_[k - 1]);
        sentChunks_[k] = true;
        if (k == ChunkCount() - 1)
            lastSent_ = true;
        Require(core_->state.progress == k * 1000 / ChunkCount());
    }

    std::unique_ptr<ConsoleCore> core_ = std::make_unique<ConsoleCore>();
    std::vector<uint8_t> file_;
    bool accepted_;
    bool loaded_ = false;
    bool finished_ = false;
    bool lastSent_ = false;
    std::vector<bool> sentChunks_;
    int asks_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeader)
        return 0;
    const uint8_t flags = data[0];
    const std::string name = NameFor(flags & 0x0F);
    const bool plus = (flags & 0x10) != 0;
    const UpdateEntry entry =
        (flags & 0x20) ? UpdateEntry::BootLoaderPrompt : UpdateEntry::RunningProcessor;
    const int modelIndex = data[1] % 16;

    std::size_t pos = kHeader;
    const std::size_t n = std::min<std::size_t>(data[2] | data[3] << 8, size - pos);
    std::vector<uint8_t> file(data + pos, data + pos + n);
    pos += n;
    if ((flags & 0x40) && !file.empty() && size - pos >= 2) {
        const std::size_t want = std::min<std::size_t>(data[pos] | data[pos + 1] << 8, kMaxStretch);
        pos += 2;
        if (want > n) {
            // Each repetition one up from the one before it.
            file.resize(want);
            for (std::size_t i = n; i < want; ++i)
                file[i] = static_cast<uint8_t>(file[i - n] + 1);
        }
    }
    if ((flags & 0x80) && file.size() >= 2) {
        unsigned sum = 0;
        for (std::size_t i = 0; i + 1 < file.size(); ++i)
            sum += file[i];
        file.back() = static_cast<uint8_t>(sum);
    }

    // The console's own rules, read from the file as it is.
    bool nameOk = false;
    if (entry == UpdateEntry::BootLoaderPrompt) {
        for (const auto& row : kFirmwareImageNames)
            nameOk = nameOk || name == row.fileName;
    } else {
        for (const auto& row : kFirmwareImageNames) {
            nameOk = nameOk || (name == row.fileName && row.modelIndex == modelIndex &&
                                (row.plus < 0 || row.plus == (plus ? 1 : 0)));
        }
    }
    bool sumOk = file.size() >= 2;
    if (sumOk) {
        unsigned sum = 0;
        for (std::size_t i = 0; i + 1 < file.size(); ++i)
            sum += file[i];
        sumOk = static_cast<uint8_t>(sum) == file.back();
    }
    const bool fits = file.size() <= kMaxFirmwareImageBytes;
    const ImageVerdict expected = !nameOk || !fits ? ImageVerdict::WrongName
                                  : sumOk          ? ImageVerdict::Accepted
                                                   : ImageVerdict::BadChecksum;

    Transfer t(file, expected == ImageVerdict::Accepted);
    ConsoleCore& core = t.core();
    core.params.modelIndex = modelIndex;
    core.params.plus = plus;
    const auto offer = [&] {
        const ImageVerdict verdict = OfferFirmwareImage("/images/" + name, name, file, entry,
                                                        core.params, core.state, core.tx);
        Require(verdict == expected);
        t.Offered(verdict, entry);
    };
    int offers = 0;
    offer();
    if (expected != ImageVerdict::Accepted)
        Require(core.state.firmwareImage.empty());

    while (size - pos >= 3) {
        const uint8_t kind = data[pos] % 8;
        const int arg = data[pos + 1] << 8 | data[pos + 2];
        pos += 3;
        switch (kind) {
            case 4:
                for (int i = 0, k = t.nextChunk(); i < arg; ++i, ++k) {
                    if (!t.Ask(k & 0xFFFF))
                        return 0;
                }
                break;
            case 5:
                t.Reply({0xFE});
                break;
            case 6:
                DropFirmwareImage(core.state);
                t.Dropped();
                break;
            case 7:
                if (++offers > kMaxOffers)
                    break;
                // A running processor is offered an image only once it is back from its loader.
                if (entry == UpdateEntry::RunningProcessor)
                    core.tx.bootLoader = false;
                offer();
                break;
            default:
                if (!t.Ask(arg))
                    return 0;
                break;
        }
    }
    return 0;
}
