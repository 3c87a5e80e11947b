#pragma once
// What the hidraw device nodes in a folder (/dev) are now: their names with the identity of each
// node (inode, change time, mode, owner, device number). A node that is removed, created anew
// (a processor unplugged and another plugged in under the same name) or given other rights
// changes it. Listing the folder costs far less than asking the system for every HID device's
// properties, so the discovery can skip that while nothing changed.

#include <optional>
#include <string>

namespace korvel::link {

// Nothing when the folder cannot be read.
std::optional<std::string> HidrawFingerprint(const std::string& devFolder);

}  // namespace korvel::link
