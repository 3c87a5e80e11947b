// The processor's whole preset memory: dumped block by block into the console's whole-device
// file text, and loaded back from it through the console's answers to the block requests.

#include <gtest/gtest.h>

#include <sstream>

#include "core/protocol/file_transfer.h"
#include "sim_link.h"

using namespace korvel;
using korvel::test::Bytes;
using korvel::test::SimLink;

namespace {

// The numbers of a whole-device file text, one per line, as the console reads them.
std::vector<int> FileLines(const std::string& text) {
    std::vector<int> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line, '\n')) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::stoi(line));
    }
    return lines;
}

std::string Dump(SimLink& link) {
    link.state().dumpText.clear();
    link.state().dumpCounter = 0;
    link.Send(cmd::DumpPresets());
    return link.state().dumpText;
}

// What the preset manager does to load a whole-device file: the console sends block 0 and
// then each block the processor asks for.
void Load(SimLink& link, const std::vector<int>& lines) {
    link.state().loadValues = lines;
    link.state().loadFileName = "all.ini";
    link.state().loadCounter = 0;
    link.Send(*DeviceFileBlockCommand(lines, 0));
}

int CountWritten(const SimLink& link, uint8_t command) {
    int n = 0;
    for (const auto& r : link.written)
        n += r[2] == command;
    return n;
}

struct MemoryCase {
    const char* spec;
    int blocks;
    int formatLine;
};

class WholeMemory : public ::testing::TestWithParam<MemoryCase> {};

}  // namespace

TEST_P(WholeMemory, DumpThenLoadRestoresEveryNumberedPreset) {
    sim::SimProcessor device(*sim::ParseSimSpec(GetParam().spec));
    SimLink link(device);
    link.Connect();

    // Distinct content in every numbered slot.
    for (int slot = 1; slot < 7; ++slot) {
        auto ch = device.presets().Channel(slot);
        for (std::size_t i = 0; i < ch.size(); ++i)
            ch[i] = static_cast<uint8_t>(i * 7 + slot);
        device.presetName(slot)[0] = static_cast<uint8_t>('a' + slot);
        device.presets().System(slot)[3] = static_cast<uint8_t>(slot);
    }
    std::vector<std::vector<uint8_t>> before;
    for (int slot = 1; slot < 7; ++slot) {
        before.push_back(Bytes(device.presets().Channel(slot)));
        before.push_back(Bytes(device.presets().System(slot)));
        before.push_back(Bytes(device.presetName(slot)));
    }

    const std::string text = Dump(link);
    EXPECT_EQ(link.state().dumpCounter, GetParam().blocks);
    const std::vector<int> lines = FileLines(text);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(2 + 32 * GetParam().blocks));
    EXPECT_EQ(lines[0], 2);
    EXPECT_EQ(lines[1], GetParam().formatLine);
    EXPECT_EQ(lines[1], static_cast<int>(lines.size())) << "line 1 counts the lines";

    link.Send(cmd::FactoryReset());
    ASSERT_NE(Bytes(device.presets().Channel(1)), before[0]);

    Load(link, lines);
    EXPECT_EQ(CountWritten(link, 0x1C), GetParam().blocks);
    EXPECT_EQ(link.state().loadCounter, GetParam().blocks) << "the last block is acknowledged";
    std::vector<std::vector<uint8_t>> after;
    for (int slot = 1; slot < 7; ++slot) {
        after.push_back(Bytes(device.presets().Channel(slot)));
        after.push_back(Bytes(device.presets().System(slot)));
        after.push_back(Bytes(device.presetName(slot)));
    }
    EXPECT_EQ(after, before);
    EXPECT_EQ(Dump(link), text) << "a second dump gives the same file";

    // The loaded memory is what a preset load now brings into the settings in use.
    link.console->sync.RequestPresetLoad(4);
    link.Run();
    EXPECT_EQ(device.channelImage(), before[9]);
    EXPECT_EQ(link.params().images.channel.shadow[5], static_cast<uint8_t>(5 * 7 + 4));
}

INSTANTIATE_TEST_SUITE_P(
    ByFirmwareDate, WholeMemory,
    ::testing::Values(MemoryCase{"QS46@190910", 522, 16706}, MemoryCase{"R6@191013", 522, 16706},
                      MemoryCase{"R6@191014", 678, 21698}, MemoryCase{"R10@201006", 678, 21698},
                      MemoryCase{"R12", 706, 22594}, MemoryCase{"R5@201007", 706, 22594}),
    [](const auto& info) {
        std::string name = info.param.spec;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    });

TEST(WholeMemory, ShorterFileLeavesTheRestAndLoadStopsAtItsEnd) {
    // A 522-block file loaded into a processor with 706 blocks: the console stops after the
    // file's last block; the processor's blocks past it keep their bytes.
    sim::SimProcessor device(*sim::ParseSimSpec("R4"));
    SimLink link(device);
    link.Connect();
    const auto lastBlock = Bytes(device.presets().Block(705));
    std::vector<int> lines = {2, 16706};
    for (int i = 0; i < 522 * 32; ++i)
        lines.push_back(i % 251);
    Load(link, lines);
    EXPECT_EQ(CountWritten(link, 0x1C), 522);
    EXPECT_TRUE(link.state().loadFileName.empty()) << "the console found no block 522";
    EXPECT_EQ(device.presets().Block(521)[31], (521 * 32 + 31) % 251);
    EXPECT_EQ(Bytes(device.presets().Block(705)), lastBlock);
}
