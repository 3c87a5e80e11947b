// The checked-in conversation with an R12: replaying what the processor sent makes the console
// send exactly the reports the recording holds.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/protocol/report_stream.h"
#include "core/sync/replayer.h"

using namespace korvel;

namespace {

std::vector<StreamLine> ReadStream(const std::string& path) {
    std::ifstream f(path);
    EXPECT_TRUE(f.good()) << "cannot read " << path;
    std::stringstream text;
    text << f.rdbuf();
    std::vector<StreamLine> lines;
    std::string error;
    EXPECT_TRUE(ParseReportStream(text.str(), lines, error)) << path << ": " << error;
    return lines;
}

}  // namespace

// The recording shows a report of the console where it reached the processor: after the
// processor's whole answer to the report before it. Every one of them must be one the console
// had sent by then, in the same order, and the console sends nothing else.
TEST(RecordedStream, ConsoleSendsEveryRecordedReportInOrder) {
    const auto recording = ReadStream(KORVEL_TEST_DATA_DIR "/connection_r12.stream");
    Replayer console;
    std::vector<std::string> sent;
    auto note = [&sent](const std::vector<HidReport>& reports) {
        for (const HidReport& r : reports)
            sent.push_back(FormatStreamLine('>', r));
    };
    note(console.Poll());
    std::vector<std::string> recorded;
    for (const StreamLine& line : recording) {
        if (line.direction == '<') {
            note(console.Feed(line.report));
            continue;
        }
        recorded.push_back(FormatStreamLine('>', line.report));
        ASSERT_GE(sent.size(), recorded.size())
            << recorded.back() << " is in the recording before the console sent it";
        EXPECT_EQ(sent[recorded.size() - 1], recorded.back())
            << "report " << recorded.size() << " the console sent";
    }
    // The poll, the read, the group block and the names.
    EXPECT_EQ(recorded.size(), 4u);
    EXPECT_EQ(sent, recorded);
}
