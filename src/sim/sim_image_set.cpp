#include "sim/sim_image_set.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

namespace korvel::sim {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr const char* kManifestHeader = "korvel simulated processor set 1";
constexpr const char* kPartSuffix = ".part";
// No file of a set comes near this; a larger one is no file of it and is not read.
constexpr std::uintmax_t kMaxSetFileBytes = 1 << 20;

// FNV-1a, 64 bits: enough to tell a file of the set from an older one of the same size.
uint64_t Checksum(const Bytes& bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (uint8_t b : bytes) {
        h ^= b;
        h *= 0x100000001b3ull;
    }
    return h;
}

fs::path PartOf(const fs::path& path) {
    return fs::path(path.string() + kPartSuffix);
}

bool WriteWhole(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

std::optional<Bytes> ReadWhole(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) > kMaxSetFileBytes || ec)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return std::nullopt;
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

struct Entry {
    std::string name;
    std::uintmax_t size = 0;
    uint64_t checksum = 0;
};

std::string ManifestText(const std::vector<SetFile>& files) {
    std::string text = std::string(kManifestHeader) + "\n";
    for (const SetFile& f : files) {
        char line[64];
        std::snprintf(line, sizeof line, " %zu %016" PRIx64 "\n", f.bytes.size(),
                      Checksum(f.bytes));
        text += f.name + line;
    }
    return text;
}

std::optional<std::vector<Entry>> ReadManifest(const fs::path& folder) {
    const auto bytes = ReadWhole(folder / kImageSetManifest);
    if (!bytes)
        return std::nullopt;
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    std::string line;
    if (!std::getline(in, line) || line != kManifestHeader)
        return std::nullopt;
    std::vector<Entry> entries;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Entry e;
        std::string sum;
        if (!(fields >> e.name >> e.size >> sum) || sum.size() != 16 ||
            e.name.find('/') != std::string::npos)
            return std::nullopt;
        const auto [end, fault] =
            std::from_chars(sum.data(), sum.data() + sum.size(), e.checksum, 16);
        if (fault != std::errc() || end != sum.data() + sum.size())
            return std::nullopt;
        entries.push_back(e);
    }
    return entries;
}

bool Matches(const std::optional<Bytes>& bytes, const Entry& e) {
    return bytes && bytes->size() == e.size && Checksum(*bytes) == e.checksum;
}

// A save stopped after its manifest left side files that belong to the set: they are put in
// place before a new save writes side files of its own over them.
void FinishStoppedSave(const fs::path& folder) {
    const auto entries = ReadManifest(folder);
    if (!entries)
        return;
    for (const Entry& e : *entries) {
        const fs::path path = folder / e.name;
        if (!Matches(ReadWhole(path), e) && Matches(ReadWhole(PartOf(path)), e)) {
            std::error_code ec;
            fs::rename(PartOf(path), path, ec);
        }
    }
}

}  // namespace

bool WriteImageSet(const fs::path& folder, const std::vector<SetFile>& files, std::string* error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        *error = folder.string() + ": cannot create the folder: " + ec.message();
        return false;
    }
    FinishStoppedSave(folder);
    // Something other than a file where a file goes would stop the renames after the
    // manifest: it refuses the save while the old set still stands.
    for (const SetFile& f : files) {
        const fs::path path = folder / f.name;
        if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) {
            *error = path.string() + ": cannot be written (not a file)";
            return false;
        }
    }
    std::vector<fs::path> parts;
    auto dropParts = [&parts] {
        std::error_code ignore;
        for (const fs::path& part : parts)
            fs::remove(part, ignore);
    };
    for (const SetFile& f : files) {
        const fs::path part = PartOf(folder / f.name);
        const bool written = WriteWhole(part, f.bytes);
        if (fs::is_regular_file(part, ec))
            parts.push_back(part);
        if (!written) {
            *error = (folder / f.name).string() + ": cannot be written";
            dropParts();
            return false;
        }
    }
    const std::string manifest = ManifestText(files);
    const fs::path manifestPath = folder / kImageSetManifest;
    const bool manifestWritten =
        WriteWhole(PartOf(manifestPath), Bytes(manifest.begin(), manifest.end()));
    if (manifestWritten)
        fs::rename(PartOf(manifestPath), manifestPath, ec);
    if (!manifestWritten || ec) {
        *error = manifestPath.string() + ": cannot be written";
        fs::remove(PartOf(manifestPath), ec);
        dropParts();
        return false;
    }
    // The new set counts from here on; a reader takes a side file that is not in place yet.
    for (const SetFile& f : files) {
        const fs::path path = folder / f.name;
        fs::rename(PartOf(path), path, ec);
        if (ec) {
            *error = path.string() + ": cannot be written: " + ec.message();
            return false;
        }
    }
    return true;
}

fs::path SetFilePath(const fs::path& folder, const std::string& name) {
    const fs::path path = folder / name;
    const auto entries = ReadManifest(folder);
    if (!entries)
        return path;
    for (const Entry& e : *entries) {
        if (e.name == name && !Matches(ReadWhole(path), e) && Matches(ReadWhole(PartOf(path)), e))
            return PartOf(path);
    }
    return path;
}

}  // namespace korvel::sim
