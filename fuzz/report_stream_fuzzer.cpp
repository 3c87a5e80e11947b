// Fuzz target: the text form of a recorded conversation. Every line that parses must come back
// the same from its printed form; a refused text must say which line is wrong.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/protocol/report_stream.h"

using namespace korvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<StreamLine> lines;
    std::string error;
    if (!ParseReportStream(text, lines, error)) {
        if (error.rfind("line ", 0) != 0)
            std::abort();
        return 0;
    }
    for (const StreamLine& line : lines) {
        const std::string printed = FormatStreamLine(line.direction, line.report);
        std::vector<StreamLine> again;
        if (!ParseReportStream(printed, again, error) || again.size() != 1)
            std::abort();
        if (again[0].direction != line.direction ||
            FramedBytes(again[0].report) != FramedBytes(line.report))
            std::abort();
    }
    return 0;
}
