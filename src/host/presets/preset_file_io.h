#pragma once
// Reading and writing the preset files. A file is written whole under a temporary name in its
// own folder and renamed over the old one only once complete, so a failed write (a full disk,
// a crash) leaves the old file as it was.

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace korvel {

// The whole file. False with a message in error when it cannot be read.
bool ReadPresetFile(const QString& path, std::vector<uint8_t>* bytes, QString* error);
// Replaces the file at path with bytes. False with a message in error; the old file stays.
bool WritePresetFile(const QString& path, std::span<const uint8_t> bytes, QString* error);

}  // namespace korvel
