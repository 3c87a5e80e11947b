#include "sim/sim_image_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>
#include <vector>

namespace korvel::sim {

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<uint8_t>;

constexpr const char* kChannelFile = "channel.bin";
constexpr const char* kSystemFile = "system.bin";
constexpr const char* kGroupFile = "group.bin";
constexpr const char* kNamesFile = "names.bin";
constexpr const char* kStateFile = "state.bin";
constexpr std::size_t kNameBytes = 20;
constexpr int kOutputNames = 16;
constexpr std::size_t kNamesSize = (kOutputNames + kPresetSlots) * kNameBytes;
constexpr std::size_t kStateSize = 5;

std::string Describe(const SimProcessor& p) {
    const SimSpec& s = p.spec();
    return std::string("the simulated processor (id ") + s.subModel + s.model + s.variant +
           ", firmware " + std::to_string(s.firmwareDate) + ")";
}

// Reads a whole regular file of exactly `expected` bytes. Nothing is thrown: a folder, a device
// or an unreadable file is an error like a missing one.
bool ReadExact(const fs::path& path, std::size_t expected, const std::string& what, Bytes& bytes,
               const SimProcessor& p, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = path.string() + (fs::exists(path, ec) ? ": is not a file" : ": cannot be read");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        error = path.string() + ": cannot be read";
        return false;
    }
    bytes.assign(expected + 1, 0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.bad() || !in.eof()) {
        const auto size = fs::file_size(path, ec);
        if (in.bad() || ec) {
            error = path.string() + ": cannot be read";
            return false;
        }
        error = path.string() + " holds " + std::to_string(size) + " bytes; " + Describe(p) +
                " has a " + std::to_string(expected) + "-byte " + what;
        return false;
    }
    const auto got = static_cast<std::size_t>(in.gcount());
    bytes.resize(got);
    if (got != expected) {
        error = path.string() + " holds " + std::to_string(got) + " bytes; " + Describe(p) +
                " has a " + std::to_string(expected) + "-byte " + what;
        return false;
    }
    return true;
}

Bytes NamesOf(SimProcessor& p) {
    Bytes out;
    for (const auto& name : p.channelNames())
        out.insert(out.end(), name.begin(), name.end());
    for (int slot = 0; slot < kPresetSlots; ++slot) {
        const auto name = p.presetName(slot);
        out.insert(out.end(), name.begin(), name.end());
    }
    return out;
}

void SetNames(SimProcessor& p, const Bytes& bytes) {
    const uint8_t* at = bytes.data();
    for (auto& name : p.channelNames()) {
        std::copy(at, at + kNameBytes, name.begin());
        at += kNameBytes;
    }
    for (int slot = 0; slot < kPresetSlots; ++slot) {
        std::copy(at, at + kNameBytes, p.presetName(slot).begin());
        at += kNameBytes;
    }
}

Bytes StateOf(const SimProcessor& p) {
    return {p.source, p.presetIndex, static_cast<uint8_t>(p.setupWord & 0xFF),
            static_cast<uint8_t>((p.setupWord >> 8) & 0xFF),
            static_cast<uint8_t>((p.setupWord >> 16) & 0xFF)};
}

void SetState(SimProcessor& p, const Bytes& b) {
    p.source = b[0];
    p.presetIndex = b[1];
    p.setupWord = static_cast<uint32_t>(b[2] | b[3] << 8 | b[4] << 16);
}

}  // namespace

bool LoadImageFolder(SimProcessor& processor, const std::string& folder, std::string* error) {
    std::string ignored;
    if (!error)
        error = &ignored;
    const fs::path dir(folder);
    Bytes channel, system, group, names, state;
    if (!ReadExact(dir / kChannelFile, processor.channelImage().size(), "channel image", channel,
                   processor, *error) ||
        !ReadExact(dir / kSystemFile, processor.systemImage().size(), "system image", system,
                   processor, *error) ||
        !ReadExact(dir / kGroupFile, processor.groupBlock().size(), "group image", group, processor,
                   *error)) {
        return false;
    }
    // Names and state are optional: a folder of images alone keeps the factory ones.
    std::error_code ec;
    const bool hasNames = fs::exists(dir / kNamesFile, ec);
    const bool hasState = fs::exists(dir / kStateFile, ec);
    if ((hasNames &&
         !ReadExact(dir / kNamesFile, kNamesSize, "name table", names, processor, *error)) ||
        (hasState &&
         !ReadExact(dir / kStateFile, kStateSize, "state record", state, processor, *error))) {
        return false;
    }
    processor.LoadImage("channel", channel);
    processor.LoadImage("system", system);
    processor.LoadImage("group", group);
    if (hasNames)
        SetNames(processor, names);
    if (hasState)
        SetState(processor, state);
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
    // Every file goes to a side file first; only when all are written do they replace the old
    // files, so a failed save never leaves a half-written or a mixed set behind.
    const fs::path dir(folder);
    const Bytes group(processor.groupBlock().begin(), processor.groupBlock().end());
    const std::pair<const char*, Bytes> files[] = {{kChannelFile, processor.channelImage()},
                                                   {kSystemFile, processor.systemImage()},
                                                   {kGroupFile, group},
                                                   {kNamesFile, NamesOf(processor)},
                                                   {kStateFile, StateOf(processor)}};
    std::vector<fs::path> parts;
    auto dropParts = [&parts] {
        std::error_code ignore;
        for (const fs::path& part : parts)
            fs::remove(part, ignore);
    };
    for (const auto& [name, bytes] : files) {
        const fs::path part = dir / (std::string(name) + ".part");
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (out.is_open())
            parts.push_back(part);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            *error = (dir / name).string() + ": cannot be written";
            dropParts();
            return false;
        }
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const fs::path path = dir / files[i].first;
        fs::rename(parts[i], path, ec);
        if (ec) {
            *error = path.string() + ": cannot be written: " + ec.message();
            dropParts();
            return false;
        }
    }
    return true;
}

}  // namespace korvel::sim
