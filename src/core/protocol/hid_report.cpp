/*
 * Frames payloads into 65-byte reports and checks received ones. The trailer is the low 8 bits of
 * the byte sum: payload 0x0D, 0x03 gives 0x10.
 */
#include "core/protocol/hid_report.h"

namespace korvel {

uint8_t PayloadSum(const uint8_t* payload, int n) {
    unsigned sum = 0;
    for (int i = 0; i < n; ++i)
        sum += payload[i];
    return static_cast<uint8_t>(sum & 0xFF);
}

// n must be at most 62 so that the sum lands at index 2 + 62 = 64, the last byte of the report.
void FrameReport(HidReport& slot, const uint8_t* payload, int n) {
    slot[0] = 0;
    slot[1] = static_cast<uint8_t>(n);
    for (int i = 0; i < n; ++i)
        slot[2 + i] = payload[i];
    slot[2 + n] = PayloadSum(payload, n);
}

// The length is checked first so the sum index 2 + n never passes 64.
bool ReportChecksumOk(const HidReport& report) {
    const int n = report[1];
    if (n > kMaxPayload)
        return false;
    return PayloadSum(report.data() + 2, n) == report[2 + n];
}

Payload ReportPayload(const HidReport& report) {
    const int n = report[1];
    if (n > kMaxPayload)
        return {};
    return Payload(report.begin() + 2, report.begin() + 2 + n);
}

std::vector<uint8_t> FramedBytes(const HidReport& report) {
    // An out-of-range length is clamped rather than refused, so a bad report still yields at most
    // 65 bytes.
    const int n = report[1] > kMaxPayload ? kMaxPayload : report[1];
    return std::vector<uint8_t>(report.begin(), report.begin() + 3 + n);
}

}  // namespace korvel
