/*
 * Saves the firmware the simulated boot loader installed as a file in a folder. It writes a side
 * file ending in .part and renames it over the old file. With no firmware installed, it removes
 * any old file and reports success.
 */
#include "sim/sim_firmware_file.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace korvel::sim {

namespace fs = std::filesystem;

bool SaveFirmwareFile(const SimProcessor& processor, const std::string& folder,
                      std::string* error) {
    const fs::path path = fs::path(folder) / kFirmwareFileName;
    std::error_code ec;
    const auto& firmware = processor.installedFirmware();
    // An empty image means nothing was installed, so the result is true whatever the removal does.
    if (firmware.empty()) {
        fs::remove(path, ec);
        return true;
    }
    fs::create_directories(folder, ec);
    const fs::path part = fs::path(folder) / (std::string(kFirmwareFileName) + ".part");
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(firmware.data()),
              static_cast<std::streamsize>(firmware.size()));
    out.close();
    if (out)
        fs::rename(part, path, ec);
    if (!out || ec) {
        if (error)
            *error = path.string() + ": cannot be written";
        fs::remove(part, ec);
        return false;
    }
    return true;
}

}  // namespace korvel::sim
