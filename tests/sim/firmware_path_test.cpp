// The firmware path: the start command restarts the processor into its boot loader, the loader
// asks for the image chunk by chunk and the console's receive dispatcher answers, the loader
// checks the sum and restarts the processor as the normal product.

#include <gtest/gtest.h>

#include <random>

#include "core/protocol/protocol_codes.h"
#include "sim_link.h"

using namespace korvel;
using korvel::test::SimLink;

namespace {

// An image file: data bytes, then their sum as the last byte.
std::vector<uint8_t> ImageFile(std::vector<uint8_t> data) {
    uint8_t sum = 0;
    for (uint8_t b : data)
        sum = static_cast<uint8_t>(sum + b);
    data.push_back(sum);
    return data;
}

std::vector<uint8_t> RandomData(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> data(n);
    for (auto& b : data)
        b = static_cast<uint8_t>(rng() % 255);  // never 0xFF
    return data;
}

// The console accepted an image, sends the start command and finds the boot loader.
void StartUpdate(SimLink& link, const std::vector<uint8_t>& file) {
    link.state().firmwareImage = file;
    link.state().firmwareFileName = "system_RA7.img";
    link.Send(cmd::StartFirmwareUpdate());
    ASSERT_EQ(link.events, std::vector<sim::SimEvent>{sim::SimEvent::EnterBootLoader});
    ASSERT_TRUE(link.device.inBootLoader());
    ASSERT_EQ(link.device.productId(), sim::kProductBootLoader);
    // Discovery opened the boot-loader product: message 1125.
    ASSERT_TRUE(link.console->sync.OnBootLoaderFound());
}

struct ImageCase {
    const char* name;
    std::vector<uint8_t> data;
};

class FirmwarePath : public ::testing::TestWithParam<ImageCase> {};

}  // namespace

TEST_P(FirmwarePath, ImageArrivesWholeAndTheProcessorComesBackNormal) {
    sim::SimProcessor device(*sim::ParseSimSpec("R12"));
    SimLink link(device);
    link.Connect();
    StartUpdate(link, ImageFile(GetParam().data));
    // The loader announces itself too: the console answers both, and the second
    // acknowledgement finds the transfer already running.
    link.Advance(0);

    EXPECT_EQ(link.events, (std::vector<sim::SimEvent>{sim::SimEvent::EnterBootLoader,
                                                       sim::SimEvent::LeaveBootLoader}));
    EXPECT_EQ(device.installedFirmware(), GetParam().data);
    EXPECT_EQ(device.failedFirmwareChecks(), 0);
    EXPECT_FALSE(device.inBootLoader());
    EXPECT_EQ(device.productId(), sim::kProductNormal);
    EXPECT_FALSE(link.console->tx.bootLoader);
    EXPECT_EQ(link.state().progress, 1000);
    EXPECT_TRUE(link.state().firmwareImage.empty());
    ASSERT_FALSE(link.written.empty());
    EXPECT_EQ(ReportPayload(link.written.back()), Payload{Code(Command::FirmwareFinished)})
        << "the console's last word";

    // The processor answers as a normal device again.
    SimLink after(device);
    after.Connect();
    EXPECT_TRUE(after.state().completionBits & kSystemDecoded);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, FirmwarePath,
    ::testing::Values(ImageCase{"OneFullChunk", RandomData(56, 1)},
                      ImageCase{"OneByteInTheLastChunk", RandomData(57, 2)},
                      ImageCase{"ManyChunks", RandomData(4000, 3)},
                      // 0xFF at the end of the data looks like the fill of the last chunk.
                      ImageCase{"DataEndingInFF",
                                [] {
                                    auto d = RandomData(100, 4);
                                    d[97] = d[98] = d[99] = 0xFF;
                                    return d;
                                }()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FirmwarePath, WrongSumIsRefusedRetriedThenAbandoned) {
    sim::SimProcessor device(*sim::ParseSimSpec("R6"));
    SimLink link(device);
    link.Connect();
    const std::vector<uint8_t> data = RandomData(300, 5);
    auto bad = ImageFile(data);
    bad.back() = static_cast<uint8_t>(bad.back() + 0x80);
    StartUpdate(link, bad);
    link.Run();
    EXPECT_EQ(device.failedFirmwareChecks(), 1);
    EXPECT_TRUE(device.inBootLoader());
    EXPECT_TRUE(device.installedFirmware().empty());
    EXPECT_EQ(link.events.size(), 1u) << "no restart";

    // A second later the loader announces itself again; the console answers and sends the
    // image again, and again the sum fails.
    link.Advance(1000);
    EXPECT_EQ(device.failedFirmwareChecks(), 2);
    link.Advance(1000);
    EXPECT_EQ(device.failedFirmwareChecks(), 3);
    const std::size_t written = link.written.size();
    link.Advance(5000);
    EXPECT_EQ(link.written.size(), written) << "after three failures the loader stays silent";
    EXPECT_TRUE(device.inBootLoader());

    // The console is started again with the right image and finds the loader.
    link.state().firmwareImage = ImageFile(data);
    ASSERT_TRUE(link.console->sync.OnBootLoaderFound());
    link.Run();
    EXPECT_EQ(device.installedFirmware(), data);
    EXPECT_FALSE(device.inBootLoader());
}

TEST(BootLoader, RepeatsAnUnansweredRequestAndIgnoresOtherChunks) {
    sim::SimProcessor device(*sim::ParseSimSpec("R4"));
    ASSERT_EQ(device.Respond(sim::MakeReport(cmd::StartFirmwareUpdate())).event,
              sim::SimEvent::EnterBootLoader);
    auto payloads = [](const std::vector<HidReport>& reports) {
        std::vector<Payload> out;
        for (const auto& r : reports)
            out.push_back(ReportPayload(r));
        return out;
    };
    EXPECT_EQ(payloads(device.Poll(0)), std::vector<Payload>{{Code(Reply::LoaderReady)}})
        << "announcement";
    EXPECT_TRUE(device.Poll(999).empty());
    EXPECT_EQ(payloads(device.Poll(1000)), std::vector<Payload>{{Code(Reply::LoaderReady)}});
    EXPECT_TRUE(device.Respond(sim::MakeReport(cmd::DeviceInfoRequest()), 1001).reports.empty())
        << "the loader knows no parameter commands";

    EXPECT_EQ(payloads(device.Respond(sim::MakeReport(cmd::LoaderAcknowledge()), 1100).reports),
              (std::vector<Payload>{{Code(Reply::FirmwareRequest), 0, 0}}));
    EXPECT_TRUE(device.Respond(sim::MakeReport(cmd::LoaderAcknowledge()), 1101).reports.empty())
        << "a second acknowledgement does not restart the transfer";
    EXPECT_EQ(payloads(device.Poll(2100)),
              (std::vector<Payload>{{Code(Reply::FirmwareRequest), 0, 0}}))
        << "asked again";

    std::array<uint8_t, 56> bytes{};
    EXPECT_TRUE(
        device.Respond(sim::MakeReport(cmd::FirmwareChunk(3, bytes.data())), 2200).reports.empty())
        << "a chunk it did not ask for";
    EXPECT_EQ(
        payloads(
            device.Respond(sim::MakeReport(cmd::FirmwareChunk(0, bytes.data())), 2300).reports),
        (std::vector<Payload>{{Code(Reply::FirmwareRequest), 0, 1}}));
}
