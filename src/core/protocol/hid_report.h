#pragma once
// One 65-byte HID report: report ID 0, payload length n, n payload bytes, 8-bit sum.

#include <array>
#include <cstdint>
#include <vector>

namespace korvel {

inline constexpr int kReportSize = 65;
inline constexpr int kMaxPayload = 62;

using HidReport = std::array<uint8_t, kReportSize>;
using Payload = std::vector<uint8_t>;

uint8_t PayloadSum(const uint8_t* payload, int n);
// Frames a payload into a slot; bytes after the sum keep what the slot held before.
void FrameReport(HidReport& slot, const uint8_t* payload, int n);
// True when byte 1 is a possible length and the sum byte matches the payload.
bool ReportChecksumOk(const HidReport& report);
// The payload of a report (bytes 2..n+1); empty when the length byte is out of range.
Payload ReportPayload(const HidReport& report);
// Bytes 0..n+2 of a framed report: what a trace of the conversation shows.
std::vector<uint8_t> FramedBytes(const HidReport& report);

}  // namespace korvel
