// The processor's images as files: --sim-images starts it from a folder, --sim-save writes it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "sim/backend/sim_backend.h"

using namespace korvel;
namespace fs = std::filesystem;

namespace {

// Each test gets its own folder, named from the process id and the test name, so concurrent test
// processes and tests in one run do not share files. The folder is emptied before and after each
// test.
class ImageFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("korvel_sim_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // A missing or unreadable file gives an empty vector, because the stream fails and its
    // iterator equals the end iterator at once.
    static std::vector<uint8_t> ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Truncates any existing file, so the written bytes are the whole file.
    static void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    fs::path folder;
};

}  // namespace

// R10 images are 3163 bytes (channel), 405 (system) and 36 (group). The save target is two levels
// of folders that do not exist yet, so the save must create them.
TEST_F(ImageFolder, SavedImagesStartAnotherProcessorInTheSameState) {
    sim::SimBackend first(*sim::ParseSimSpec("R10"));
    first.device().WithProcessor([](sim::SimProcessor& p) {
        p.channelImage()[100] = 0x42;
        p.systemImage()[2] = 0x7F;
        p.groupBlock()[5] = 0x09;
    });
    std::string error;
    ASSERT_TRUE(first.SaveImages((folder / "new" / "deeper").string(), &error)) << error;
    const fs::path saved = folder / "new" / "deeper";
    EXPECT_EQ(fs::file_size(saved / "channel.bin"), 3163u);
    EXPECT_EQ(fs::file_size(saved / "system.bin"), 405u);
    EXPECT_EQ(fs::file_size(saved / "group.bin"), 36u);

    // A new processor of the same spec must take the saved files and show the three marked bytes.
    sim::SimBackend second(*sim::ParseSimSpec("R10"));
    ASSERT_TRUE(second.LoadImages(saved.string(), &error)) << error;
    second.device().WithProcessor([](sim::SimProcessor& p) {
        EXPECT_EQ(p.channelImage()[100], 0x42);
        EXPECT_EQ(p.systemImage()[2], 0x7F);
        EXPECT_EQ(p.groupBlock()[5], 0x09);
    });
    // Saving again over the files gives the same bytes.
    const auto channel = ReadFile(saved / "channel.bin");
    ASSERT_TRUE(second.SaveImages(saved.string(), &error)) << error;
    EXPECT_EQ(ReadFile(saved / "channel.bin"), channel);
}

TEST_F(ImageFolder, WrongOrMissingFilesAreClearErrorsAndChangeNothing) {
    sim::SimBackend donor(*sim::ParseSimSpec("R12"));
    std::string error;
    ASSERT_TRUE(donor.SaveImages(folder.string(), &error)) << error;

    // The donor's channel.bin is 3163 bytes, but an R6 expects 2371, so the load fails and the
    // error must name both sizes.
    sim::SimBackend target(*sim::ParseSimSpec("R6"));  // a 2371-byte channel image
    // The system image is kept, to prove later that a failed load changes nothing.
    const auto before =
        target.device().WithProcessor([](sim::SimProcessor& p) { return p.systemImage(); });
    EXPECT_FALSE(target.LoadImages(folder.string(), &error));
    EXPECT_NE(error.find("channel.bin holds 3163 bytes"), std::string::npos) << error;
    EXPECT_NE(error.find("2371-byte channel image"), std::string::npos) << error;

    // Right channel image, group block one byte short.
    sim::SimBackend r6(*sim::ParseSimSpec("R6"));
    // The R6 save gives a correctly sized channel.bin. system.bin is replaced by a 341-byte file
    // that the load does not reject, and group.bin is one byte short of 36.
    ASSERT_TRUE(r6.SaveImages(folder.string(), &error)) << error;
    WriteFile(folder / "system.bin", std::vector<uint8_t>(341, 0x11));
    WriteFile(folder / "group.bin", std::vector<uint8_t>(35, 0));
    EXPECT_FALSE(target.LoadImages(folder.string(), &error));
    EXPECT_NE(error.find("group.bin holds 35 bytes"), std::string::npos) << error;
    // The system image is unchanged although system.bin was acceptable: the load checks every file
    // before it takes any of them.
    EXPECT_EQ(target.device().WithProcessor([](sim::SimProcessor& p) { return p.systemImage(); }),
              before)
        << "the good system.bin was not taken either";

    fs::remove(folder / "group.bin");
    EXPECT_FALSE(target.LoadImages(folder.string(), &error));
    EXPECT_NE(error.find("group.bin: cannot be read"), std::string::npos) << error;
    // In a folder that does not exist, channel.bin is the first file the error names.
    EXPECT_FALSE(target.LoadImages((folder / "absent").string(), &error));
    EXPECT_NE(error.find("channel.bin: cannot be read"), std::string::npos) << error;
}

TEST_F(ImageFolder, AFailedSaveLeavesTheOldImagesWholeAndNoSideFiles) {
    sim::SimBackend first(*sim::ParseSimSpec("R12"));
    std::string error;
    ASSERT_TRUE(first.SaveImages(folder.string(), &error)) << error;
    const auto channel = ReadFile(folder / "channel.bin");
    const auto system = ReadFile(folder / "system.bin");

    // The system image's side file cannot be created: the save fails after the channel image.
    fs::create_directory(folder / "system.bin.part");
    first.device().WithProcessor([](sim::SimProcessor& p) {
        // Both images are changed so that a save which got through would show in the files.
        p.channelImage()[10] ^= 0xFF;
        p.systemImage()[2] ^= 0xFF;
    });
    EXPECT_FALSE(first.SaveImages(folder.string(), &error));
    EXPECT_NE(error.find("system.bin: cannot be written"), std::string::npos) << error;
    // The old channel.bin stands although its new side file was written, and that side file is
    // removed again.
    EXPECT_EQ(ReadFile(folder / "channel.bin"), channel);
    EXPECT_EQ(ReadFile(folder / "system.bin"), system);
    EXPECT_FALSE(fs::exists(folder / "channel.bin.part"));

    fs::remove(folder / "system.bin.part");
    ASSERT_TRUE(first.SaveImages(folder.string(), &error)) << error;
    // With the block gone, the save succeeds and the changed channel image replaces the old file.
    EXPECT_NE(ReadFile(folder / "channel.bin"), channel);
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_NE(entry.path().extension(), ".part") << entry.path();
}

TEST_F(ImageFolder, NamesSourcePresetAndSetupWordTravelWithTheImages) {
    sim::SimBackend first(*sim::ParseSimSpec("R12"));
    first.device().WithProcessor([](sim::SimProcessor& p) {
        p.channelNames()[15][0] = 'S';
        p.presetName(6)[0] = 'Z';
        p.source = 8;
        p.presetIndex = 4;
        p.setupWord = 0x03D02;
    });
    std::string error;
    ASSERT_TRUE(first.SaveImages(folder.string(), &error)) << error;
    // names.bin is 460 bytes for R12. state.bin is 5 bytes: source, preset index, then the setup
    // word low byte first over three bytes, so 0x03D02 becomes 0x02, 0x3D, 0x00.
    EXPECT_EQ(fs::file_size(folder / "names.bin"), 460u);
    EXPECT_EQ(ReadFile(folder / "state.bin"), (std::vector<uint8_t>{8, 4, 0x02, 0x3D, 0x00}));

    sim::SimBackend second(*sim::ParseSimSpec("R12"));
    ASSERT_TRUE(second.LoadImages(folder.string(), &error)) << error;
    second.device().WithProcessor([](sim::SimProcessor& p) {
        EXPECT_EQ(p.channelNames()[15][0], 'S');
        EXPECT_EQ(p.presetName(6)[0], 'Z');
        EXPECT_EQ(p.source, 8);
        EXPECT_EQ(p.presetIndex, 4);
        EXPECT_EQ(p.setupWord, 0x03D02u);
    });

    // A folder of images alone keeps the processor's own names and state.
    fs::remove(folder / "names.bin");
    fs::remove(folder / "state.bin");
    sim::SimBackend third(*sim::ParseSimSpec("R12"));
    // Without names.bin and state.bin the load still succeeds, and the source keeps the fresh
    // processor's own value, 1, not the saved 8.
    ASSERT_TRUE(third.LoadImages(folder.string(), &error)) << error;
    third.device().WithProcessor([](sim::SimProcessor& p) { EXPECT_EQ(p.source, 1); });
}

TEST_F(ImageFolder, FoldersWhereFilesBelongAreClearErrorsNotACrash) {
    for (const char* name : {"channel.bin", "system.bin", "group.bin"})
        fs::create_directories(folder / name);
    sim::SimBackend target(*sim::ParseSimSpec("R12"));
    std::string error;
    EXPECT_FALSE(target.LoadImages(folder.string(), &error));
    EXPECT_NE(error.find("channel.bin: is not a file"), std::string::npos) << error;
    EXPECT_FALSE(target.SaveImages(folder.string(), &error));
    EXPECT_NE(error.find("channel.bin: cannot be written"), std::string::npos) << error;
}

// What a save leaves when it is stopped between two of its renames: the manifest of the new
// set and some of its files in place, the rest still side files beside the old files.
TEST_F(ImageFolder, ASaveStoppedBetweenItsRenamesReadsAsTheNewSetWhole) {
    // The old set is written first. The new set, which differs in every file, is then staged apart
    // and partly moved in, as a save stopped halfway would leave it.
    sim::SimBackend oldSet(*sim::ParseSimSpec("R12"));
    std::string error;
    ASSERT_TRUE(oldSet.SaveImages(folder.string(), &error)) << error;

    sim::SimBackend newSet(*sim::ParseSimSpec("R12"));
    newSet.device().WithProcessor([](sim::SimProcessor& p) {
        p.channelImage()[100] = 0x42;
        p.systemImage()[2] = 0x7F;
        p.groupBlock()[5] = 0x09;
        p.presetName(4)[0] = 'N';
        p.presets().Channel(4)[7] = 0x33;
        p.source = 8;
    });
    // The staging folder is a sibling of the fixture's folder, so TearDown does not remove it; it
    // is removed by hand once the files are copied.
    const fs::path staged = folder.string() + "_new";
    ASSERT_TRUE(newSet.SaveImages(staged.string(), &error)) << error;
    // The manifest and the first two files are in place; the others wait as side files.
    fs::copy_file(staged / "set.txt", folder / "set.txt", fs::copy_options::overwrite_existing);
    for (const char* name : {"channel.bin", "system.bin"})
        fs::copy_file(staged / name, folder / name, fs::copy_options::overwrite_existing);
    for (const char* name : {"group.bin", "names.bin", "state.bin", "presets.bin"})
        fs::copy_file(staged / name, folder / (std::string(name) + ".part"));
    fs::remove_all(staged);

    auto expectNew = [](sim::SimProcessor& p) {
        EXPECT_EQ(p.channelImage()[100], 0x42);
        EXPECT_EQ(p.systemImage()[2], 0x7F);
        EXPECT_EQ(p.groupBlock()[5], 0x09);
        EXPECT_EQ(p.presetName(4)[0], 'N');
        EXPECT_EQ(p.presets().Channel(4)[7], 0x33);
        EXPECT_EQ(p.source, 8);
    };
    // set.txt is the new set's, so the load must take group, names, state and presets from their
    // side files, not from the old files in place.
    sim::SimBackend reader(*sim::ParseSimSpec("R12"));
    ASSERT_TRUE(reader.LoadImages(folder.string(), &error)) << error;
    reader.device().WithProcessor(expectNew);

    // The next save completes the stopped one before it writes side files of its own: a save
    // of the same set leaves it whole, with no side file.
    ASSERT_TRUE(reader.SaveImages(folder.string(), &error)) << error;
    sim::SimBackend again(*sim::ParseSimSpec("R12"));
    ASSERT_TRUE(again.LoadImages(folder.string(), &error)) << error;
    again.device().WithProcessor(expectNew);
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_NE(entry.path().extension(), ".part") << entry.path();
}

// Side files of a save stopped before its manifest do not count: the old set stands.
TEST_F(ImageFolder, ASaveStoppedBeforeItsManifestLeavesTheOldSet) {
    sim::SimBackend oldSet(*sim::ParseSimSpec("R12"));
    std::string error;
    ASSERT_TRUE(oldSet.SaveImages(folder.string(), &error)) << error;
    // Side files are written without a new set.txt, and channel.bin.part gets one byte flipped so
    // that taking it would show.
    for (const char* name : {"channel.bin", "system.bin"})
        WriteFile(folder / (std::string(name) + ".part"), ReadFile(folder / name));
    auto part = ReadFile(folder / "channel.bin.part");
    part[100] ^= 0xFF;
    WriteFile(folder / "channel.bin.part", part);
    sim::SimBackend reader(*sim::ParseSimSpec("R12"));
    // The load must ignore the side files and give back channel.bin exactly.
    ASSERT_TRUE(reader.LoadImages(folder.string(), &error)) << error;
    EXPECT_EQ(reader.device().WithProcessor([](sim::SimProcessor& p) { return p.channelImage(); }),
              ReadFile(folder / "channel.bin"));
}
