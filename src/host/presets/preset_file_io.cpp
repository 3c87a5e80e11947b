#include "host/presets/preset_file_io.h"

#include <QFile>
#include <QSaveFile>

namespace korvel {

bool ReadPresetFile(const QString& path, std::vector<uint8_t>* bytes, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + ": " + file.errorString();
        return false;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = path + ": " + file.errorString();
        return false;
    }
    bytes->assign(data.begin(), data.end());
    return true;
}

bool WritePresetFile(const QString& path, std::span<const uint8_t> bytes, QString* error) {
    QSaveFile file(path);
    const auto size = static_cast<qint64>(bytes.size());
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes.data()), size) != size || !file.commit()) {
        *error = path + ": " + file.errorString();
        return false;
    }
    return true;
}

}  // namespace korvel
