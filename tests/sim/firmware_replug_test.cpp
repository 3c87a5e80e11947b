// The simulated boot loader across a re-plug (also after it hung), and the firmware it took saved
// beside the images.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/protocol/commands.h"
#include "core/protocol/protocol_codes.h"
#include "sim/backend/sim_backend.h"
#include "sim/sim_processor.h"

using namespace korvel;

namespace {

// Reduces each HID report to its payload, so that a whole reply can be compared against a vector
// of expected byte lists.
std::vector<Payload> Payloads(const std::vector<HidReport>& reports) {
    std::vector<Payload> out;
    for (const auto& r : reports)
        out.push_back(ReportPayload(r));
    return out;
}

// Drives the loader of p through a whole transfer of data (one chunk) and its finish.
void Install(sim::SimProcessor& p, const std::vector<uint8_t>& data) {
    // The loader steps are sent in time order (0, 10, 20, 30, 40); the replies are ignored, so a
    // step the loader refuses goes unnoticed here.
    p.Respond(sim::MakeReport(cmd::StartFirmwareUpdate()));
    p.Respond(sim::MakeReport(cmd::LoaderAcknowledge()), 10);
    // The data must be at most 56 bytes, or the copy below runs past the chunk; the bytes it
    // leaves are 0xFF, the fill of a short last chunk.
    std::array<uint8_t, 56> chunk;
    chunk.fill(0xFF);
    std::copy(data.begin(), data.end(), chunk.begin());
    p.Respond(sim::MakeReport(cmd::FirmwareChunk(0, chunk.data())), 20);
    // The sum wraps at 8 bits: for {1, 2, 3, 250, 0} it is 256, which wraps to 0.
    uint8_t sum = 0;
    for (uint8_t b : data)
        sum = static_cast<uint8_t>(sum + b);
    p.Respond(sim::MakeReport(cmd::FirmwareChecksum(sum)), 30);
    p.Respond(sim::MakeReport(cmd::FirmwareFinished()), 40);
}

}  // namespace

// After chunk 0 the loader asks for chunk 1; the re-plug must throw that progress away.
TEST(BootLoader, PluggedInAgainItStartsTheTransferOver) {
    sim::SimProcessor p(*sim::ParseSimSpec("R12"));
    p.Respond(sim::MakeReport(cmd::StartFirmwareUpdate()));
    EXPECT_EQ(Payloads(p.Respond(sim::MakeReport(cmd::LoaderAcknowledge()), 0).reports),
              (std::vector<Payload>{{Code(Reply::FirmwareRequest), 0, 0}}));
    std::array<uint8_t, 56> bytes{};
    EXPECT_EQ(Payloads(p.Respond(sim::MakeReport(cmd::FirmwareChunk(0, bytes.data())), 5).reports),
              (std::vector<Payload>{{Code(Reply::FirmwareRequest), 0, 1}}));

    // The re-plug makes the loader announce itself at the next poll, one millisecond later,
    // without the usual one-second wait between announcements.
    p.OnPlugged();
    EXPECT_EQ(Payloads(p.Poll(6)), std::vector<Payload>{{Code(Reply::LoaderReady)}})
        << "it announces itself at once";
    EXPECT_EQ(Payloads(p.Respond(sim::MakeReport(cmd::LoaderAcknowledge()), 7).reports),
              (std::vector<Payload>{{Code(Reply::FirmwareRequest), 0, 0}}))
        << "and asks from chunk 0 again";
}

TEST(BootLoader, AHungLoaderIsSilentUntilPluggedInAgain) {
    sim::SimProcessor p(*sim::ParseSimSpec("R12"));
    p.Respond(sim::MakeReport(cmd::StartFirmwareUpdate()));
    p.Respond(sim::MakeReport(cmd::LoaderAcknowledge()), 0);
    // Once hung, the loader neither answers chunks nor repeats its request, even 5000 ms later;
    // only a re-plug brings it back.
    p.HangBootLoader();
    std::array<uint8_t, 56> bytes{};
    EXPECT_TRUE(p.Respond(sim::MakeReport(cmd::FirmwareChunk(0, bytes.data())), 5).reports.empty());
    EXPECT_TRUE(p.Poll(5000).empty()) << "no repeated request either";
    EXPECT_TRUE(p.inBootLoader());

    p.OnPlugged();
    EXPECT_EQ(Payloads(p.Poll(5001)), std::vector<Payload>{{Code(Reply::LoaderReady)}});
    EXPECT_EQ(Payloads(p.Respond(sim::MakeReport(cmd::LoaderAcknowledge()), 5002).reports),
              (std::vector<Payload>{{Code(Reply::FirmwareRequest), 0, 0}}));
}

TEST(BootLoader, TheFirmwareItTookIsSavedBesideTheImages) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "korvel_firmware_save_test";
    // The folder name is fixed, so files left by an earlier run are removed first.
    fs::remove_all(folder);
    // The data's sum wraps to 0 and includes a 0 byte. The saved file must hold exactly these 5
    // bytes, without the 51 bytes of 0xFF fill that came with the chunk.
    const std::vector<uint8_t> data = {1, 2, 3, 250, 0};
    {
        sim::SimBackend backend(*sim::ParseSimSpec("R12"));
        backend.device().WithProcessor([&](sim::SimProcessor& p) {
            Install(p, data);
            return 0;
        });
        std::string error;
        ASSERT_TRUE(backend.SaveImages(folder.string(), &error)) << error;
    }
    std::ifstream in(folder / "firmware.bin", std::ios::binary);
    const std::vector<uint8_t> saved((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    EXPECT_EQ(saved, data);
    // The file is closed before the folder is saved into again and removed.
    in.close();

    // A processor that took no firmware leaves no firmware file behind.
    sim::SimBackend fresh(*sim::ParseSimSpec("R12"));
    std::string error;
    // The same folder still holds firmware.bin from the first save, so its absence afterwards
    // shows that a save without firmware removes an old one.
    ASSERT_TRUE(fresh.SaveImages(folder.string(), &error)) << error;
    EXPECT_FALSE(fs::exists(folder / "firmware.bin"));
    EXPECT_TRUE(fs::exists(folder / "channel.bin"));
    fs::remove_all(folder);
}
