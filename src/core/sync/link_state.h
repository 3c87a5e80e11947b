#pragma once
// What the receive dispatcher and the sync controller learn and share with the windows.
// Every field is touched on one thread: the console applies each received report and runs
// every timer on its window thread.

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/dsp_params.h"

namespace korvel {

enum TransferKind {
    kTransferNone = 0,
    kTransferChannel = 1,
    kTransferSystem = 2,
    kTransferGroup = 4
};

enum CompletionBit {
    kChannelDecoded = 1 << 0,
    kSystemDecoded = 1 << 1,
    kGroupDecoded = 1 << 2,
    kNamesReceived = 1 << 3,
};

inline constexpr int kReadStateIdle = 0;
inline constexpr int kReadStateReading = 8;
inline constexpr int kFailureCountdownStart = 400;
inline constexpr int kMaxMendResends = 3;
// Timer 5 ticks (100 ms) without any reply of the read after which the missing part is asked
// for again, and after which the read is given up.
inline constexpr int kRetryAtTicks[] = {10, 20, 30};
inline constexpr int kRetryGiveUpTicks = 40;
inline constexpr int kLoadChunkLimit = 706;

struct LinkState {
    // Written by the receive dispatcher.
    int progress = 0;  // per mille of the current transfer
    int transferKind = kTransferNone;
    int completionBits = 0;
    bool infoReceived = false;
    bool presetNamesComplete = false;
    bool saveDone = false;
    bool deleteDone = false;
    int dumpCounter = 0;
    int loadCounter = 0;
    int retryCounter = 0;

    // Sync controller.
    int readState = kReadStateIdle;
    int pollCounter = 0;
    bool namesRequestSent = false;
    int failureCountdown = 0;
    bool timer4Running = false;  // image synchronisation
    bool timer5Running = false;  // read retries
    bool storePresetPending = false;

    // The read in progress: which chunks of each image have arrived, and how often a read
    // that finished with a hole was asked again.
    uint8_t readPreset = 0xFF;
    std::bitset<128> channelChunks;
    std::bitset<16> systemChunks;
    int mendResends = 0;
    // The channel image had a hole and was asked again. Until it arrives whole, a system image
    // that completes (the rest of the spoiled stream) is not taken: the image writes would
    // start and send the model's undecoded channel values over the processor's.
    bool channelRereadPending = false;
    // What this read brought whole and decoded. The image writes start only when both images
    // were decoded in the same read; names count only when every index arrived.
    bool readChannelDone = false;
    bool readSystemDone = false;
    bool readGroupDone = false;
    std::bitset<kMaxOutputs> channelNamesArrived;
    std::bitset<kPresetCount> presetNamesArrived;

    // Whole-device dump into a PC file: the file text built from replies 0x11.
    std::string dumpText;
    // Whole-device load from a PC file: the numbers of the chosen file, one per line (a line
    // that is not a number holds -1). Empty when no load is running.
    std::vector<int> loadValues;
    std::string loadFileName;

    // Firmware transfer.
    std::vector<uint8_t> firmwareImage;
    std::string firmwareFileName;
    bool lastChunkSent = false;
    uint8_t firmwareChecksum = 0;
    int firmwareNextChunk = 0;       // the loader may ask for chunks up to this one
    int firmwareAnswers = 0;         // requests of the loader answered: the transfer moves
    bool firmwareDone = false;       // the loader took the image: [0xFF] was sent
    bool firmwareAbandoned = false;  // the loader stopped mid-transfer: the loading page says so
    // [0x14] or [0x17] was sent: the processor leaves the bus on purpose.
    bool restartExpected = false;
};

// Both images, the group block and every name arrived, and the image writes run: the console
// holds the whole processor.
inline bool WholeReadDone(const LinkState& st) {
    constexpr int kAll = kChannelDecoded | kSystemDecoded | kGroupDecoded | kNamesReceived;
    return (st.completionBits & kAll) == kAll && st.presetNamesComplete && st.timer4Running;
}

}  // namespace korvel
