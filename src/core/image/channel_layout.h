#pragma once
// Byte positions inside the channel image.

#include <cstddef>

namespace korvel::channel_layout {

inline constexpr std::size_t kMasterVolume = 18;

// Outputs 1..6 have records of 194 bytes after a 19-byte head; outputs 7..16 records of 198
// bytes after them (four bytes that hold level, delay and phase, then the 194).
inline constexpr int kHeadBytes = 19;
inline constexpr int kFirstRecords = 6;
inline constexpr int kFirstRecordBytes = 194;
inline constexpr int kLaterRecordBytes = 198;
inline constexpr int kLaterRecordsStart = kHeadBytes + kFirstRecords * kFirstRecordBytes;  // 1183

// Size of a channel image with `records` records (at least six), and the records of a size.
constexpr int ImageBytes(int records) {
    return kLaterRecordsStart + (records - kFirstRecords) * kLaterRecordBytes;
}
constexpr int RecordsOfImage(int bytes) {
    return kFirstRecords + (bytes - kLaterRecordsStart) / kLaterRecordBytes;
}

// Bytes A, B and C that pack level, delay and phase of output i (0-based).
inline std::size_t ByteA(int i) {
    return i < 6 ? 2 * i : 1183 + 198 * (i - 6);
}
inline std::size_t ByteB(int i) {
    return i < 6 ? 2 * i + 1 : 1183 + 198 * (i - 6) + 1;
}
inline std::size_t ByteC(int i) {
    return i < 6 ? 12 + i : 1183 + 198 * (i - 6) + 2;
}

// Start of the 194-byte channel record of output i.
inline std::size_t RecordStart(int i) {
    return i < 6 ? 19 + 194 * i : 1187 + 198 * (i - 6);
}
// Outputs 1..6 keep each filter's slope after its frequency; outputs 7..16 before it.
inline bool SlopeFirst(int i) {
    return i >= 6;
}

inline constexpr std::size_t kBandFreq = 0;    // + 2b
inline constexpr std::size_t kBandGain = 62;   // + 2b
inline constexpr std::size_t kBandQ = 124;     // + 2b
inline constexpr std::size_t kHighPass = 186;  // type, then slope/frequency
inline constexpr std::size_t kLowPass = 190;

}  // namespace korvel::channel_layout
