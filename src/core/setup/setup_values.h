#pragma once
// The setup window's values: the high-level mix volume and the power-save delay as they are
// typed and shown, their steps, and the setup word that carries auto mute and power save
// (bits 0..3 auto mute, bit 8 power save on, bits 9..18 the delay in seconds).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

inline constexpr int kHighLevelMixOff = 60;  // attenuation in whole dB; 60 is the quietest
inline constexpr int kPowerSaveMinSeconds = 30;
inline constexpr int kPowerSaveMaxSeconds = 600;
inline constexpr int kAutoMuteChoices = 6;  // off, 3 s, 7 s, 10 s, 15 s, 20 s

struct SetupWordFields {
    int autoMute = 0;
    bool powerSaveEnabled = false;
    int powerSaveSeconds = 0;

    bool operator==(const SetupWordFields&) const = default;
};

SetupWordFields DecodeSetupWord(uint32_t word);
uint32_t EncodeSetupWord(const SetupWordFields& fields);

// "0dB" for 0, "-12dB" for 12, "-60dB" for 60 (never OFF).
std::string FormatHighLevelMixVolume(int code);
// "OFF" in any case (60), "-" with one or two digits up to 60, or "0"; nothing otherwise.
// Only the low byte of each character counts.
std::optional<int> ParseHighLevelMixVolume(std::u16string_view text);
// Up is louder (one dB less attenuation). Nothing at the end of the range.
std::optional<int> StepHighLevelMixVolume(int code, bool up);

// "45s".
std::string FormatPowerSave(int seconds);
enum class PowerSaveInput {
    Accepted,  // seconds holds the value
    Rejected,  // nothing changes, nothing is sent
    TooLong,   // more than 4 characters: nothing changes, the setup word is sent unchanged
};
// Up to an optional trailing "s": three digits of 30..600, or two digits the first of which is
// 3..9.
PowerSaveInput ParsePowerSave(std::u16string_view text, int& seconds);
// One second up or down, kept within 30..600 (a delay read outside the range steps into it).
// Nothing at the end of the range.
std::optional<int> StepPowerSave(int seconds, bool up);

}  // namespace korvel
