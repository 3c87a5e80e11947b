#pragma once
// Exit statuses of korvelctl.

namespace korvel {

inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 2;      // bad options, an unreadable or refused edit
inline constexpr int kExitNoAnswer = 3;      // the processor did not answer, read or take the edit
inline constexpr int kExitOutputFailed = 4;  // the output or a file could not be written

}  // namespace korvel
