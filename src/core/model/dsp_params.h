#pragma once
// The console's copy of every processor setting, plus the three device images.

#include <array>
#include <cstdint>
#include <string>

#include "core/image/device_images.h"
#include "core/model/device_model.h"
#include "core/model/model_table.h"

namespace korvel {

inline constexpr int kBandCount = 31;
inline constexpr int kInputSlots = 20;
inline constexpr int kPresetCount = 7;
inline constexpr int kBridgePairs = 8;
inline constexpr int kNameBytes = 20;  // on the wire; held as 21-byte NUL-terminated records

inline constexpr uint16_t kLevelOff = 600;
inline constexpr uint16_t kGainFlat = 150;
inline constexpr uint16_t kGainMax = 300;
inline constexpr uint8_t kMasterOff = 60;
inline constexpr uint8_t kSlopeOff = 8;

// 20 bytes of single-byte text plus a terminating NUL.
using NameRecord = std::array<char, kNameBytes + 1>;

struct EqBand {
    uint16_t freq = 20;              // Hz, 20..20000
    uint16_t gain = kGainFlat;       // GainCode 0..300, dB = (150 - code) / 10
    double q = 4.32;                 // one of the Q table values (or a typed value in 0.1..10)
    int qIndex = 87;                 // first Q table entry >= q
    uint16_t savedGain = kGainFlat;  // console only: gain to restore after a bypass
};

enum FilterType : uint8_t { kButterworth = 0, kBessel = 1, kLinkwitzRiley = 2 };

struct Filter {
    uint8_t type = kButterworth;  // 0..2
    uint16_t freq = 20;           // Hz
    uint8_t slope = kSlopeOff;    // 0..7 = 6..48 dB/oct, 8 = off
};

struct OutputChannel {
    uint16_t level = 0;     // LevelCode 0..600, 0.1 dB attenuation, 600 = OFF
    bool phase = false;     // true = 180 degrees
    uint16_t delay = 0;     // samples at 48 kHz, 0..maximum delay
    uint16_t oldDelay = 0;  // previous delay, used when delay groups move together
    std::array<EqBand, kBandCount> bands{};
    Filter hpf{};
    Filter lpf{kButterworth, 20000, kSlopeOff};
    NameRecord name{};  // empty means the default name is shown
};

// The bits of an output's RoutingMask: one per input it can take.
inline constexpr int kRoutingMaskBits = 24;

struct DspParams {
    // Identification of the connected (or chosen) model.
    int modelIndex = 10;
    bool plus = false;
    bool variantB = true;
    int firmwareDate = kStartFirmwareDate;  // yymmdd
    std::array<char, 15> identification{};  // 14 bytes of ASCII, NUL-terminated
    int maxDelay = 850;

    uint8_t source = 1;       // current input source code
    uint8_t presetIndex = 0;  // 0..7
    uint32_t setupWord = 0;   // 24 bits

    std::array<OutputChannel, kMaxOutputs> outputs{};

    uint8_t masterVolume = 0;  // 0..60 dB attenuation, 60 = OFF
    bool masterMute = false;
    uint8_t savedVolume = 0;

    uint8_t highLevelMixVolume = 0;  // 0..60
    bool highLevelMixEnabled = false;

    std::array<uint32_t, kMaxOutputs> routing{};  // RoutingMask, kRoutingMaskBits bits
    std::array<std::array<uint8_t, kInputSlots>, kMaxOutputs> inputLevels{};  // 0..60

    std::array<uint16_t, kMaxOutputs> linkGroups{};  // bit k-1 = output k
    std::array<bool, kBridgePairs> bridges{};        // pair p ties outputs 2p+1, 2p+2
    uint16_t curveMask = 0;

    // Group block.
    uint16_t groupReserved = 0;
    uint16_t subChannelMask = 0;
    std::array<uint16_t, kMaxOutputs> delayGroups{};

    std::array<NameRecord, kPresetCount> presetNames{};

    int selectedOutput = 0;  // 0..15

    DeviceImages images;
};

// Writes the defaults of every field (used when the sync controller is created).
void ResetToDefaults(DspParams& p);
// Group block valid = false; reserved word, sub-channel mask and delay groups 0.
void ResetGroupBlock(DspParams& p);
// Writes the default routing of the model into routing[16].
void DefaultRouting(DspParams& p, int modelIndex);

// Name helpers: the text of a record (up to the first NUL) and storing 20 wire bytes.
std::string NameText(const NameRecord& rec);
void SetNameFromWire(NameRecord& rec, const uint8_t* bytes20);
void SetNameText(NameRecord& rec, const std::string& text);
// The shown name of output k (0-based): its record, or the default "CH<k+1>" when empty.
std::string DefaultChannelName(int output);
std::string ChannelDisplayName(const DspParams& p, int output);

}  // namespace korvel
