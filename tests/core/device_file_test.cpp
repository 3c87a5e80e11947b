// The whole-device file: its size by firmware date, the sizes a processor takes, and the
// checks made on a file before any of it is sent.

#include <gtest/gtest.h>

#include <functional>

#include "core/preset/device_file.h"
#include "preset_test_support.h"

using namespace korvel;
using korvel::test::FileOfLines;

namespace {

// Builds the lines of a file that passes every check: format 2, the line total, then lineTotal-2
// values i*7 mod 256, each a byte. Any fault a test sees therefore comes only from that test's
// edit.
std::vector<std::string> DeviceFileLines(int lineTotal) {
    std::vector<std::string> lines = {"2", std::to_string(lineTotal)};
    for (int i = 2; i < lineTotal; ++i)
        lines.push_back(std::to_string(i * 7 % 256));
    return lines;
}

}  // namespace

TEST(DeviceFile, SizeFollowsTheFirmwareDate) {
    const struct {
        int date, lines, blocks;
    } cases[] = {{190910, 16706, 522}, {191013, 16706, 522}, {191014, 21698, 678},
                 {201006, 21698, 678}, {201007, 22594, 706}, {230101, 22594, 706}};
    for (const auto& c : cases) {
        EXPECT_EQ(DeviceFileLineTotal(c.date), c.lines) << c.date;
        EXPECT_EQ(DeviceBlockTotal(c.date), c.blocks) << c.date;
        // Each block is 32 value lines after the two header lines, for example 2 + 32*522 = 16706.
        EXPECT_EQ(2 + 32 * c.blocks, c.lines);
    }
    // BlocksForLineTotal reverses the same formula for each size the table accepts.
    EXPECT_EQ(BlocksForLineTotal(16706), 522);
    EXPECT_EQ(BlocksForLineTotal(21698), 678);
    EXPECT_EQ(BlocksForLineTotal(22594), 706);
}

TEST(DeviceFile, AProcessorTakesTheSizesItsFirmwareDateAllows) {
    const struct {
        int lines, date;
        bool accepted;
    } cases[] = {
        {16706, 190910, true},  {21698, 191013, false}, {22594, 191013, false},
        {16706, 191014, true},  {21698, 191014, true},  {22594, 191014, true},
        {16706, 191015, false}, {21698, 191015, true},  {22594, 201007, true},
        {21698, 201007, true},  {16706, 201007, false}, {12345, 191014, false},
    };
    // Among these dates, 16706 lines are taken only at 190910 and 191014, while 21698 and 22594
    // are taken from 191014 on. A size not in the list, such as 12345, is always refused.
    for (const auto& c : cases)
        EXPECT_EQ(LineTotalAccepted(c.lines, c.date), c.accepted) << c.lines << " @ " << c.date;
}

TEST(DeviceFile, AWholeGoodFileIsAcceptedWithItsBlocks) {
    const auto lines = DeviceFileLines(16706);
    const DeviceFileCheck c =
        CheckDeviceFileToLoad("/home/u/All Sound.ini", FileOfLines(lines), 191014);
    ASSERT_TRUE(c.ok()) << c.Message();
    EXPECT_EQ(c.blocks, 522);
    ASSERT_EQ(c.lines.size(), 16706u);
    EXPECT_EQ(c.lines[0], 2);
    // Index 2 + 32*521 + 31 is the last value of block 521, the last of 522 blocks, so the parsed
    // values run to the end of the file.
    EXPECT_EQ(c.lines[2 + 32 * 521 + 31], std::stoi(lines.back()));
}

TEST(DeviceFile, AnyFaultRefusesTheWholeFileBeforeAnythingIsSent) {
    struct Case {
        const char* what;
        std::string path;
        int date;
        std::function<void(std::vector<std::string>&)> edit;
        DeviceFileFault fault;
        int line;
    };
    // For a count fault the reported line is the number of lines read: 22593 for one line short
    // and 22595 for one line too many.
    const std::vector<Case> cases = {
        {"an upper-case extension", "a.INI", 201007, [](auto&) {}, DeviceFileFault::Extension, -1},
        {"a .txt file", "a.txt", 201007, [](auto&) {}, DeviceFileFault::Extension, -1},
        {"line 0 is not 2", "a.ini", 201007, [](auto& l) { l[0] = "1"; },
         DeviceFileFault::WrongFormat, 0},
        {"a size the firmware does not take", "a.ini", 191013, [](auto&) {},
         DeviceFileFault::WrongTotal, 1},
        {"a value that is not a byte", "a.ini", 201007, [](auto& l) { l[2 + 32 * 300] = "256"; },
         DeviceFileFault::NotAByte, 2 + 32 * 300},
        {"a negative value", "a.ini", 201007, [](auto& l) { l[9000] = "-1"; },
         DeviceFileFault::NotAByte, 9000},
        {"a line that is not a number", "a.ini", 201007, [](auto& l) { l[40] = "x"; },
         DeviceFileFault::NotANumber, 40},
        {"a header line of 50 characters", "a.ini", 201007,
         [](auto& l) { l[0] = std::string(49, '0') + "2"; }, DeviceFileFault::LineTooLong, 0},
        {"a value line of 51 characters with its line feed", "a.ini", 201007,
         [](auto& l) { l[100] = std::string(49, '0') + "7"; }, DeviceFileFault::LineTooLong, 100},
        {"a block cut short", "a.ini", 201007, [](auto& l) { l.pop_back(); },
         DeviceFileFault::WrongLineCount, 22593},
        {"a line too many", "a.ini", 201007, [](auto& l) { l.push_back("0"); },
         DeviceFileFault::WrongLineCount, 22595},
    };
    for (const Case& c : cases) {
        auto lines = DeviceFileLines(c.date >= 201007 ? 22594 : 21698);
        c.edit(lines);
        const DeviceFileCheck r = CheckDeviceFileToLoad(c.path, FileOfLines(lines), c.date);
        EXPECT_EQ(r.fault, c.fault) << c.what;
        EXPECT_EQ(r.line, c.line) << c.what;
        // A refused file either gives no parsed values or reports not ok, so no part of it can be
        // sent.
        EXPECT_TRUE(r.lines.empty() || !r.ok()) << c.what;
        EXPECT_FALSE(r.Message().empty());
    }
    // A value line of 50 characters (with its line feed) is still read.
    auto lines = DeviceFileLines(22594);
    // 48 zeros and a 7 make 49 characters, or 50 with the line feed. This is the longest value
    // line read; the 51-character case above is refused.
    lines[100] = std::string(48, '0') + "7";
    EXPECT_TRUE(CheckDeviceFileToLoad("a.ini", FileOfLines(lines), 201007).ok());
}
