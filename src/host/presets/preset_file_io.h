#pragma once
// Reading and writing the preset files. A reader takes only a regular file no larger than its
// format can be (a pipe, a device or a larger file is refused unread). A file is written whole
// under a temporary name in its own folder and renamed over the old one only once complete, so
// a failed write (a full disk, a crash) leaves the old file as it was.

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace korvel {

// The whole single-preset file (.txt) or whole-device file (.ini). False with a message in
// error when it cannot be read, is no regular file or is larger than its format can be.
bool ReadSinglePresetFile(const QString& path, std::vector<uint8_t>* bytes, QString* error);
bool ReadDeviceFile(const QString& path, std::vector<uint8_t>* bytes, QString* error);
// Replaces the file at path with bytes. False with a message in error; the old file stays.
bool WritePresetFile(const QString& path, std::span<const uint8_t> bytes, QString* error);

}  // namespace korvel
