/*
 * Reads preset files through ReadRegularFile with each format's own size limit. Writes them
 * through QSaveFile, which replaces the target only at commit.
 */
#include "host/presets/preset_file_io.h"

#include <QSaveFile>

#include "core/preset/device_file.h"
#include "core/preset/single_preset_file.h"
#include "host/regular_file.h"

namespace korvel {

namespace {

bool ReadLimited(const QString& path, std::size_t maxBytes, const QString& what,
                 std::vector<uint8_t>* bytes, QString* error) {
    QByteArray data;
    if (!ReadRegularFile(path, static_cast<qint64>(maxBytes), what, &data, error))
        return false;
    // The bytes of the QByteArray are copied into the caller's vector. On failure, *bytes is left
    // untouched.
    bytes->assign(data.begin(), data.end());
    return true;
}

}  // namespace

bool ReadSinglePresetFile(const QString& path, std::vector<uint8_t>* bytes, QString* error) {
    return ReadLimited(path, kMaxSinglePresetFileBytes, "a single-preset file", bytes, error);
}

bool ReadDeviceFile(const QString& path, std::vector<uint8_t>* bytes, QString* error) {
    return ReadLimited(path, kMaxDeviceFileBytes, "a whole-device file", bytes, error);
}

bool WritePresetFile(const QString& path, std::span<const uint8_t> bytes, QString* error) {
    QSaveFile file(path);
    const auto size = static_cast<qint64>(bytes.size());
    // A short write fails the same way as a failed open or commit. An uncommitted QSaveFile
    // discards its temporary file when destroyed.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes.data()), size) != size || !file.commit()) {
        *error = path + ": " + file.errorString();
        return false;
    }
    return true;
}

}  // namespace korvel
