#pragma once
// Text forms of the stored values shown in entries: band frequency, Q and gain, output level,
// master volume and delay. Pure functions of the stored codes.

#include <optional>
#include <string>

namespace korvel {

// Delay units shared by every output: milliseconds, centimetres (sound at 340 m/s), inches.
enum DelayUnit : int { kDelayMs = 0, kDelayCm = 1, kDelayIn = 2 };
inline constexpr int kDelayUnitCount = 3;

// Integer Hz in decimal, without unit ("1000").
std::string FormatFrequency(int hz);
// Two decimals ("4.32").
std::string FormatQ(double q);
// Gain code 0..300 (150 = 0 dB, higher code = lower gain): "15.0", "3.5", "0.0", "-3.5",
// "-15.0". A code above 300 has no text: the caller leaves the entry as it was.
std::optional<std::string> FormatBandGain(int code);
// Level code 0..600 in 0.1 dB attenuation: "0.0dB", "-1.5dB", "-59.9dB"; 600 (and anything
// outside 0..599) is "OFF".
std::string FormatChannelLevel(int code);
// Master volume 0..60 in whole dB attenuation: "0dB", "-6dB"; 60 and above "OFF".
std::string FormatMasterVolume(int code);
// Numeric value of delay step `steps` (1/48 ms each) in the unit: the nearest whole
// microsecond, then centimetres or inches from it.
double DelayStepValue(int steps, int unit);
// DelayStepValue with three decimals ("12.500", "425.000", "167.323").
std::string FormatDelay(int steps, int unit);
// value with `decimals` (0..17) decimals, rounded as printf's "%.*f" rounds, always with a '.'
// whatever the C locale of the process; the whole number however large ("inf", "nan" too).
std::string FormatFixed(double value, int decimals);

}  // namespace korvel
