#pragma once
// Exit statuses of korvelctl: every command ends with one of these, the same failure with the
// same status whichever command met it.

namespace korvel {

inline constexpr int kExitOk = 0;
// Bad options or arguments, an input file that cannot be read or is refused (an edit, a channel
// JSON, a preset or filter file, a firmware image, a recording).
inline constexpr int kExitBadInput = 2;
// The processor did not answer, did not complete the read or did not take the edit in time.
inline constexpr int kExitNoAnswer = 3;
// The output, a result file or the simulated processor's images (--sim-save) could not be
// written.
inline constexpr int kExitOutputFailed = 4;
// The processor did not take the firmware update or the factory reset.
inline constexpr int kExitUpdateFailed = 5;
// A processor is plugged in but cannot be used: no access to its node (the udev rule is
// missing), it cannot be opened, or USB HID access could not start.
inline constexpr int kExitNoAccess = 6;

}  // namespace korvel
