#include "sim/sim_image_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace korvel::sim {

namespace {

namespace fs = std::filesystem;

struct ImageFile {
    const char* which;
    const char* file;
};
constexpr ImageFile kFiles[] = {
    {"channel", "channel.bin"}, {"system", "system.bin"}, {"group", "group.bin"}};

std::size_t ExpectedSize(SimProcessor& p, const std::string& which) {
    if (which == "channel")
        return p.channelImage().size();
    if (which == "system")
        return p.systemImage().size();
    return p.groupBlock().size();
}

std::string Describe(const SimProcessor& p) {
    const SimSpec& s = p.spec();
    return std::string("the simulated processor (id ") + s.subModel + s.model + s.variant +
           ", firmware " + std::to_string(s.firmwareDate) + ")";
}

}  // namespace

bool LoadImageFolder(SimProcessor& processor, const std::string& folder, std::string* error) {
    std::string ignored;
    if (!error)
        error = &ignored;
    std::vector<std::vector<uint8_t>> contents;
    for (const auto& f : kFiles) {
        const fs::path path = fs::path(folder) / f.file;
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            *error = path.string() + ": cannot be read";
            return false;
        }
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
        const std::size_t expected = ExpectedSize(processor, f.which);
        if (bytes.size() != expected) {
            *error = path.string() + " holds " + std::to_string(bytes.size()) + " bytes; " +
                     Describe(processor) + " has a " + std::to_string(expected) + "-byte " +
                     f.which + " image";
            return false;
        }
        contents.push_back(std::move(bytes));
    }
    for (std::size_t i = 0; i < contents.size(); ++i)
        processor.LoadImage(kFiles[i].which, contents[i]);
    return true;
}

bool SaveImageFolder(SimProcessor& processor, const std::string& folder, std::string* error) {
    std::string ignored;
    if (!error)
        error = &ignored;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        *error = folder + ": cannot create the folder: " + ec.message();
        return false;
    }
    // Every image goes to a side file first; only when all three are written do they replace
    // the old files, so a failed save never leaves a half-written image behind.
    std::vector<fs::path> parts;
    auto dropParts = [&parts] {
        std::error_code ignore;
        for (const fs::path& part : parts)
            fs::remove(part, ignore);
    };
    for (const auto& f : kFiles) {
        const fs::path part = fs::path(folder) / (std::string(f.file) + ".part");
        std::vector<uint8_t> bytes;
        if (std::string(f.which) == "channel") {
            bytes = processor.channelImage();
        } else if (std::string(f.which) == "system") {
            bytes = processor.systemImage();
        } else {
            bytes.assign(processor.groupBlock().begin(), processor.groupBlock().end());
        }
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (out.is_open())
            parts.push_back(part);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            *error = (fs::path(folder) / f.file).string() + ": cannot be written";
            dropParts();
            return false;
        }
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const fs::path path = fs::path(folder) / kFiles[i].file;
        fs::rename(parts[i], path, ec);
        if (ec) {
            *error = path.string() + ": cannot be replaced: " + ec.message();
            dropParts();
            return false;
        }
    }
    return true;
}

}  // namespace korvel::sim
