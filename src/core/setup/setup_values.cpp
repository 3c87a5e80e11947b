/*
 * Converts the setup window's values between text, codes and the packed setup word. Mix-volume
 * codes are attenuation in whole dB; they are shown with a minus sign and parsed from a few fixed
 * shapes. Power-save delays are parsed from digits with an optional trailing "s". The step
 * functions move one unit and return nothing at the end of the range, so the caller can leave the
 * value as it is.
 */
#include "core/setup/setup_values.h"

#include <algorithm>

#include "core/format/ascii_text.h"

namespace korvel {

namespace {

constexpr uint32_t kAutoMuteMask = 0x0F;
constexpr int kPowerSaveEnableBit = 8;
constexpr int kPowerSaveShift = 9;
// The 10-bit field holds up to 1023, enough for the 600 s maximum.
constexpr uint32_t kPowerSaveMask = 0x3FF;  // bits 9..18

// Keeps only the low byte, so a non-ASCII character can match an ASCII character that has the same
// low byte.
char LowByte(char16_t c) {
    return static_cast<char>(c & 0xFF);
}

}  // namespace

SetupWordFields DecodeSetupWord(uint32_t word) {
    // Bits 4..7 and bits above 18 are ignored. For example, 0x4B103 decodes to auto mute 3, power
    // save on and 600 s.
    return {.autoMute = static_cast<int>(word & kAutoMuteMask),
            .powerSaveEnabled = ((word >> kPowerSaveEnableBit) & 1) != 0,
            .powerSaveSeconds = static_cast<int>((word >> kPowerSaveShift) & kPowerSaveMask)};
}

uint32_t EncodeSetupWord(const SetupWordFields& f) {
    // Fields out of range are masked, not clamped: 1024 seconds encodes as 0.
    return (static_cast<uint32_t>(f.powerSaveSeconds) & kPowerSaveMask) << kPowerSaveShift |
           (f.powerSaveEnabled ? 1u : 0u) << kPowerSaveEnableBit |
           (static_cast<uint32_t>(f.autoMute) & kAutoMuteMask);
}

std::string FormatHighLevelMixVolume(int code) {
    return code == 0 ? "0dB" : "-" + std::to_string(code) + "dB";
}

std::optional<int> ParseHighLevelMixVolume(std::u16string_view text) {
    if (text.empty() || text.size() > 3)
        return std::nullopt;
    // c starts zero-filled; characters beyond the text's length are never read.
    char c[3] = {};
    for (std::size_t i = 0; i < text.size(); ++i)
        c[i] = LowByte(text[i]);
    switch (text.size()) {
        case 3: {
            // A three-character text is either "OFF", which gives the quietest code, or a minus
            // and two digits capped at kHighLevelMixOff: "-45" gives 45 and "-61" gives nothing.
            if (IsLetter(c[0], 'O') && IsLetter(c[1], 'F') && IsLetter(c[2], 'F'))
                return kHighLevelMixOff;
            if (c[0] != '-' || !IsDigit(c[1]) || !IsDigit(c[2]))
                return std::nullopt;
            const int v = (c[1] - '0') * 10 + (c[2] - '0');
            return v <= kHighLevelMixOff ? std::optional<int>(v) : std::nullopt;
        }
        case 2:
            if (c[0] != '-' || !IsDigit(c[1]))
                return std::nullopt;
            // "-7" gives 7. A one-character text is accepted only as "0", so "7" without a minus
            // is rejected.
            return c[1] - '0';
        default:
            return c[0] == '0' ? std::optional<int>(0) : std::nullopt;
    }
}

std::optional<int> StepHighLevelMixVolume(int code, bool up) {
    // Up lowers the code: 12 steps to 11, and 0 has no step up.
    if (up)
        return code > 0 ? std::optional<int>(code - 1) : std::nullopt;
    return code < kHighLevelMixOff ? std::optional<int>(code + 1) : std::nullopt;
}

std::string FormatPowerSave(int seconds) {
    return std::to_string(seconds) + "s";
}

PowerSaveInput ParsePowerSave(std::u16string_view text, int& seconds) {
    // Length is checked before content, so a five-character text is reported as TooLong even when
    // it contains letters.
    if (text.size() > 4)
        return PowerSaveInput::TooLong;
    std::string digits;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = LowByte(text[i]);
        // Only a lowercase 's', and only in the last position, is accepted; "45s" leaves "45" in
        // digits.
        if (c == 's') {
            if (i + 1 != text.size())
                return PowerSaveInput::Rejected;  // only a trailing "s"
            break;
        }
        if (!IsDigit(c))
            return PowerSaveInput::Rejected;
        digits += c;
    }
    int v = 0;
    // Three digits must give 30..600, so "120" is accepted and "601" is rejected. Two digits
    // starting with 3..9 always give 30..99. A single digit, "29" or four digits are rejected.
    if (digits.size() == 3) {
        v = std::stoi(digits);
        if (v < kPowerSaveMinSeconds || v > kPowerSaveMaxSeconds)
            return PowerSaveInput::Rejected;
    } else if (digits.size() == 2 && digits[0] >= '3') {
        v = std::stoi(digits);
    } else {
        return PowerSaveInput::Rejected;
    }
    seconds = v;
    return PowerSaveInput::Accepted;
}

std::optional<int> StepPowerSave(int seconds, bool up) {
    if (up) {
        if (seconds >= kPowerSaveMaxSeconds)
            return std::nullopt;
        // Taking the max moves a delay below 30 straight to 30, so 10 steps up to 30; likewise a
        // delay of 700 steps down to 600.
        return std::max(seconds + 1, kPowerSaveMinSeconds);
    }
    if (seconds <= kPowerSaveMinSeconds)
        return std::nullopt;
    return std::min(seconds - 1, kPowerSaveMaxSeconds);
}

}  // namespace korvel
