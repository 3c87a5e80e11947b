#pragma once
// Text form of a recorded conversation: "< hex" for a report from the processor as the receive
// ring holds it, "> hex" for a framed report the console sends; '#' starts a comment.

#include <string>
#include <vector>

#include "core/protocol/hid_report.h"

namespace korvel {

struct StreamLine {
    char direction;  // '<' or '>'
    HidReport report;
};

// Parses a stream. On a bad line returns false and sets error to "line N: why".
bool ParseReportStream(const std::string& text, std::vector<StreamLine>& out, std::string& error);
// "> 00 02 01 02 03": the framed bytes (report ID, length, payload, sum) of a report.
std::string FormatStreamLine(char direction, const HidReport& report);

}  // namespace korvel
