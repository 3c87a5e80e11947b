/*
 * Loads and saves the simulated processor's memory as a folder of six binary files: three images,
 * a name table, a state record and the preset memory. A load reads every file through SetFilePath,
 * so a save stopped after its manifest is still read as its new set. Each file is checked against
 * the size the processor expects, and all files are read before any is copied in, so a failed load
 * changes nothing. A save gathers the six byte buffers and hands them to WriteImageSet as one set.
 */
#include "sim/sim_image_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "sim/sim_image_set.h"

namespace korvel::sim {

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<uint8_t>;

constexpr const char* kChannelFile = "channel.bin";
constexpr const char* kSystemFile = "system.bin";
constexpr const char* kGroupFile = "group.bin";
constexpr const char* kNamesFile = "names.bin";
constexpr const char* kStateFile = "state.bin";
constexpr const char* kPresetsFile = "presets.bin";
constexpr int kOutputNames = 16;
// 16 output names plus kPresetSlots preset names of kNameBytes each: with 7 slots and 20 bytes
// that is 23 × 20 = 460 bytes.
constexpr std::size_t kNamesSize = (kOutputNames + kPresetSlots) * kNameBytes;
// Source, preset index and the low three bytes of the setup word, as StateOf lays them out.
constexpr std::size_t kStateSize = 5;

std::size_t PresetMemorySize(const SimProcessor& p) {
    return p.presets().Bytes().size();
}

// Adds the id letters and firmware date to a size error, since these decide the expected image
// sizes.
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
    // The buffer is one byte longer than expected. A file of the right size ends inside the read
    // and sets eof, while a longer file fills the buffer without reaching its end. With expected
    // 5, a 5-byte file gives gcount 5 and eof, and a 7-byte file gives 6 bytes and no eof.
    bytes.assign(expected + 1, 0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // This branch is a hard failure or a file longer than expected. The size on disk is reported,
    // because gcount would stop at expected + 1.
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
    // A short file reaches here too: a 3-byte file where 5 are expected gives gcount 3 and is
    // refused.
    const auto got = static_cast<std::size_t>(in.gcount());
    bytes.resize(got);
    if (got != expected) {
        error = path.string() + " holds " + std::to_string(got) + " bytes; " + Describe(p) +
                " has a " + std::to_string(expected) + "-byte " + what;
        return false;
    }
    return true;
}

// Builds the names.bin layout: every entry of channelNames() in order, then the names of preset
// slots 0 to 6 from the preset memory.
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

// Reverse of NamesOf. It steps through the buffer kNameBytes at a time and relies on ReadExact
// having checked that the buffer is kNamesSize bytes.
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

// The setup word is stored low byte first, and only its low 24 bits are kept.
Bytes StateOf(const SimProcessor& p) {
    return {p.source, p.presetIndex, static_cast<uint8_t>(p.setupWord & 0xFF),
            static_cast<uint8_t>((p.setupWord >> 8) & 0xFF),
            static_cast<uint8_t>((p.setupWord >> 16) & 0xFF)};
}

void SetState(SimProcessor& p, const Bytes& b) {
    p.source = b[0];
    p.presetIndex = b[1];
    // The state bytes 34 12 01 give a setup word of 0x011234.
    p.setupWord = static_cast<uint32_t>(b[2] | b[3] << 8 | b[4] << 16);
}

// The files of a folder: the three images must be there; names.bin, state.bin and presets.bin
// may be missing (the processor keeps its own). Each is read where the set puts it.
bool ReadFiles(const fs::path& dir, SimProcessor& processor, Bytes& channel, Bytes& system,
               Bytes& group, Bytes& names, Bytes& state, Bytes& presets, std::string& error) {
    // Each image must have the size of the processor's current image, so a folder saved for
    // another model or firmware is refused.
    const auto read = [&](const char* name, std::size_t size, const char* what, Bytes& bytes) {
        return ReadExact(SetFilePath(dir, name), size, what, bytes, processor, error);
    };
    if (!read(kChannelFile, processor.channelImage().size(), "channel image", channel) ||
        !read(kSystemFile, processor.systemImage().size(), "system image", system) ||
        !read(kGroupFile, processor.groupBlock().size(), "group image", group)) {
        return false;
    }
    std::error_code ec;
    // A missing file is skipped and leaves its buffer empty, which LoadImageFolder takes as a sign
    // to keep the processor's own data. A file that exists but is wrong fails the whole load.
    const auto optional = [&](const char* name, std::size_t size, const char* what, Bytes& bytes) {
        return !fs::exists(SetFilePath(dir, name), ec) || read(name, size, what, bytes);
    };
    return optional(kNamesFile, kNamesSize, "name table", names) &&
           optional(kStateFile, kStateSize, "state record", state) &&
           optional(kPresetsFile, PresetMemorySize(processor), "preset memory", presets);
}

}  // namespace

bool LoadImageFolder(SimProcessor& processor, const std::string& folder, std::string* error) {
    // A null error pointer is pointed at a local string, so the code below can always write its
    // message.
    std::string ignored;
    if (!error)
        error = &ignored;
    Bytes channel, system, group, names, state, presets;
    if (!ReadFiles(fs::path(folder), processor, channel, system, group, names, state, presets,
                   *error))
        return false;
    // ReadFiles has already matched these sizes to the current images, so each LoadImage takes its
    // bytes.
    processor.LoadImage("channel", channel);
    processor.LoadImage("system", system);
    processor.LoadImage("group", group);
    // The preset memory holds the preset names too: the name table, when there, goes over it
    // (a folder without presets.bin keeps the processor's own presets under those names).
    if (!presets.empty())
        std::copy(presets.begin(), presets.end(), processor.presets().Bytes().begin());
    if (!names.empty())
        SetNames(processor, names);
    if (!state.empty())
        SetState(processor, state);
    return true;
}

bool SaveImageFolder(SimProcessor& processor, const std::string& folder, std::string* error) {
    std::string ignored;
    if (!error)
        error = &ignored;
    // memory is a span into the processor's preset memory, not a copy; the set entry below copies
    // its bytes.
    const auto memory = processor.presets().Bytes();
    // The order of this list is the order of the manifest lines and of the renames in
    // WriteImageSet.
    const std::vector<SetFile> files = {
        {kChannelFile, processor.channelImage()},
        {kSystemFile, processor.systemImage()},
        {kGroupFile, Bytes(processor.groupBlock().begin(), processor.groupBlock().end())},
        {kNamesFile, NamesOf(processor)},
        {kStateFile, StateOf(processor)},
        {kPresetsFile, Bytes(memory.begin(), memory.end())}};
    return WriteImageSet(fs::path(folder), files, error);
}

}  // namespace korvel::sim
