#include "core/format/value_parse.h"

#include <charconv>
#include <string>

#include "core/format/ascii_text.h"
#include "core/format/value_format.h"
#include "core/format/value_limits.h"
#include "core/model/dsp_params.h"

namespace korvel {

namespace {

constexpr int kGainExamined = 5;
constexpr int kQExamined = 5;
constexpr int kLevelExamined = 5;
constexpr int kFrequencyMaxLength = 8;
constexpr int kDelayExaminedMs = 6;
constexpr int kDelayExaminedLength = 8;  // centimetres and inches

// The low bytes of the first `count` UTF-16 units.
std::string Examined(std::u16string_view text, size_t count) {
    std::string s;
    for (size_t i = 0; i < text.size() && i < count; ++i)
        s += static_cast<char>(text[i] & 0xFF);
    return s;
}

bool IsOff(std::u16string_view text) {
    const std::string s = Examined(text, 4);
    return s.size() == 3 && IsLetter(s[0], 'O') && IsLetter(s[1], 'F') && IsLetter(s[2], 'F');
}

// A number of digits and full stops: the 1-based position of its last full stop (0 when there
// is none), or -1 when another character is found.
int LastStop(std::string_view num) {
    int last = 0;
    for (size_t i = 0; i < num.size(); ++i) {
        if (num[i] == '.')
            last = static_cast<int>(i) + 1;
        else if (!IsDigit(num[i]))
            return -1;
    }
    return last;
}

// The integer of the leading digits among the first `count` characters.
int LeadingInt(std::string_view s, size_t count) {
    int v = 0;
    for (size_t i = 0; i < s.size() && i < count && IsDigit(s[i]); ++i)
        v = v * 10 + (s[i] - '0');
    return v;
}

// The decimal number a text of digits and full stops starts with, read as the C library reads
// it: up to the second full stop. mantissa / 10^fraction is its exact value.
struct Decimal {
    uint64_t mantissa = 0;
    int fraction = 0;
    std::string text;  // "int.frac" ready for from_chars
};

Decimal ReadDecimal(std::string_view s) {
    Decimal d;
    bool stop = false;
    std::string whole = "0";
    std::string frac;
    for (char c : s) {
        if (c == '.') {
            if (stop)
                break;
            stop = true;
            continue;
        }
        if (!IsDigit(c))
            break;
        d.mantissa = d.mantissa * 10 + static_cast<uint64_t>(c - '0');
        (stop ? frac : whole) += c;
    }
    d.fraction = static_cast<int>(frac.size());
    d.text = whole + "." + frac + "0";
    return d;
}

double ToDouble(const std::string& text) {
    double v = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

uint64_t PowerOfTen(int n) {
    uint64_t v = 1;
    while (n-- > 0)
        v *= 10;
    return v;
}

// Length rules shared by the gain, Q and level entries: a two-digit number at most `limit`,
// a number "dd." with dd at most `limit`, and from four characters on a full stop second or
// third. lastStop is LastStop(num).
bool LengthRulesHold(std::string_view num, int lastStop, int limit) {
    const size_t n = num.size();
    if (n == 2 && lastStop == 0)
        return LeadingInt(num, 2) <= limit;
    if (n == 3 && lastStop == 3)
        return LeadingInt(num, 2) <= limit;
    if (n >= 4)
        return lastStop == 2 || lastStop == 3;
    return true;
}

// A signed entry in tenths (gain, level): the sign flag and the number's value times ten
// truncated toward zero, or nullopt when the text breaks the rules or the value exceeds
// limitTenths (with sign) or unsignedLimitTenths (without).
struct Tenths {
    bool negative;
    int tenths;
};

std::optional<Tenths> ReadTenths(std::string_view ex, int twoDigitLimit, int limitTenths,
                                 int unsignedLimitTenths) {
    const bool negative = !ex.empty() && ex[0] == '-';
    const std::string_view num = negative ? ex.substr(1) : ex;
    const int lastStop = LastStop(num);
    if (lastStop < 0 || (!num.empty() && num[0] == '.'))
        return std::nullopt;
    if (!LengthRulesHold(num, lastStop, twoDigitLimit))
        return std::nullopt;
    const Decimal d = ReadDecimal(num);
    const uint64_t scale = PowerOfTen(d.fraction);
    const uint64_t limit = static_cast<uint64_t>(negative ? limitTenths : unsignedLimitTenths);
    if (d.mantissa * 10 > limit * scale)
        return std::nullopt;
    return Tenths{negative, static_cast<int>(d.mantissa * 10 / scale)};
}

}  // namespace

std::optional<int> FrequencyFromText(std::u16string_view text) {
    if (text.size() > kFrequencyMaxLength)
        return std::nullopt;
    const std::string s = Examined(text, kFrequencyMaxLength);
    int v = 0;
    for (char c : s) {
        if (!IsDigit(c))
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v < kMinFreqHz || v > kMaxFreqHz)
        return std::nullopt;
    return v;
}

std::optional<int> BandGainFromText(std::u16string_view text) {
    constexpr int kMaxDb = 15;
    const auto t = ReadTenths(Examined(text, kGainExamined), kMaxDb, kGainFlat, kGainFlat);
    if (!t)
        return std::nullopt;
    return t->negative ? kGainFlat + t->tenths : kGainFlat - t->tenths;
}

std::optional<double> QFromText(std::u16string_view text) {
    constexpr int kMaxWholeQ = 10;
    const std::string ex = Examined(text, kQExamined);
    const int lastStop = LastStop(ex);
    if (lastStop < 0 || (!ex.empty() && ex[0] == '.') || !LengthRulesHold(ex, lastStop, kMaxWholeQ))
        return std::nullopt;
    const double q = ToDouble(ReadDecimal(ex).text);
    if (!(q >= kMinQ && q <= kMaxQ))
        return std::nullopt;
    return q;
}

std::optional<int> LevelFromText(std::u16string_view text) {
    constexpr int kMaxDb = 60;
    if (IsOff(text))
        return kLevelOff;
    const auto t = ReadTenths(Examined(text, kLevelExamined), kMaxDb, kLevelOff, 0);
    if (!t)
        return std::nullopt;
    return t->tenths;
}

std::optional<int> InputLevelFromText(std::u16string_view text) {
    if (text.size() > 3)
        return std::nullopt;
    const std::string s = Examined(text, 3);
    if (IsOff(text))
        return kInputLevelOff;
    if (s.size() == 3 && s[0] == '-' && IsDigit(s[1]) && IsDigit(s[2])) {
        const int v = LeadingInt(s.substr(1), 2);
        return v <= kInputLevelOff ? std::optional<int>(v) : std::nullopt;
    }
    if (s.size() == 2 && s[0] == '-' && IsDigit(s[1]))
        return s[1] - '0';
    if (s == "0")
        return 0;
    return std::nullopt;
}

std::optional<int> ParseDelay(std::u16string_view text, int unit, int maxDelay) {
    const size_t examined = unit == kDelayMs ? kDelayExaminedMs : kDelayExaminedLength;
    const std::string ex = Examined(text, examined);
    if (LastStop(ex) < 0)
        return std::nullopt;
    const double x = ToDouble(ReadDecimal(ex).text);
    // Compare with each step as it is shown, so that a shown value typed back gives its step.
    for (int i = 0; i < maxDelay; ++i) {
        if (ToDouble(FormatFixed(DelayStepValue(i, unit), 3)) >= x)
            return i;
    }
    return maxDelay > 0 ? maxDelay : 0;
}

}  // namespace korvel
