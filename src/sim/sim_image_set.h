#pragma once
// A set of files saved together so that a reader sees the whole old set or the whole new one,
// never a mix, whenever the writer is stopped (a kill, a crash, a full disk).
//
// The files keep their names in the folder. A save writes every file under its name plus
// ".part", then the manifest set.txt (under a side name, renamed into place: the moment the
// new set counts), then renames each side file over its file. The manifest gives each file's
// size and checksum; a reader takes the side file in place of a file when the side file matches
// and the file does not (a save stopped after the manifest). A save stopped before the
// manifest leaves the old manifest, which still matches the old files.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace korvel::sim {

inline constexpr const char* kImageSetManifest = "set.txt";

struct SetFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

// Saves the files into folder (created when needed). False with "PATH: why" in error; a save
// that fails before the manifest leaves the old set and no side files.
bool WriteImageSet(const std::filesystem::path& folder, const std::vector<SetFile>& files,
                   std::string* error);

// Where a reader finds the file name of the set in folder: the side file when the manifest
// gives name and the side file matches it while the file does not (a save stopped after its
// manifest); otherwise the file itself (a set saved whole, a folder without a manifest, a file
// changed by hand since the save).
std::filesystem::path SetFilePath(const std::filesystem::path& folder, const std::string& name);

}  // namespace korvel::sim
