// Typing the master volume and toggling its mute.

#include <gtest/gtest.h>

#include "core/edit/master_volume_edit.h"
#include "core/format/master_volume.h"
#include "core/model/dsp_params.h"

namespace korvel {
namespace {

struct EntryCase {
    std::u16string text;
    int stored;  // volume before
    bool changed;
    int after;  // volume after
};

class MasterVolumeEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(MasterVolumeEntry, StoresAcceptedValues) {
    const EntryCase& c = GetParam();
    DspParams p;
    p.masterVolume = static_cast<uint8_t>(c.stored);
    EXPECT_EQ(ApplyMasterVolumeText(c.text, p), c.changed);
    EXPECT_EQ(p.masterVolume, c.after);
}

INSTANTIATE_TEST_SUITE_P(Texts, MasterVolumeEntry,
                         ::testing::Values(
                             // OFF in any mix of cases, and the three-character number form.
                             EntryCase{u"off", 0, true, 60}, EntryCase{u"Off", 0, true, 60},
                             EntryCase{u"oFF", 10, true, 60}, EntryCase{u"OFF", 60, false, 60},
                             EntryCase{u"-60", 0, true, 60}, EntryCase{u"-06", 0, true, 6},
                             EntryCase{u"-61", 0, false, 0}, EntryCase{u"-6a", 0, false, 0},
                             EntryCase{u"+12", 0, false, 0}, EntryCase{u"-12", 12, false, 12},
                             // "-d" is stored and reported even when it is the stored value.
                             EntryCase{u"-6", 0, true, 6}, EntryCase{u"-6", 6, true, 6},
                             EntryCase{u"6-", 0, false, 0},
                             // One character: only 0.
                             EntryCase{u"0", 9, true, 0}, EntryCase{u"0", 0, false, 0},
                             EntryCase{u"5", 9, false, 9},
                             // Empty and too long.
                             EntryCase{u"", 9, false, 9}, EntryCase{u"-6dB", 9, false, 9},
                             // Characters are read by their low byte: U+014F counts as 'O'.
                             EntryCase{u"\u014Fff", 0, true, 60}));

TEST(MasterMute, TogglesAndRestoresTheSavedVolume) {
    DspParams p;
    p.masterVolume = 12;
    EXPECT_TRUE(ToggleMasterMute(p));
    EXPECT_EQ(p.masterVolume, 60);
    EXPECT_EQ(p.savedVolume, 12);
    EXPECT_FALSE(ToggleMasterMute(p));
    EXPECT_FALSE(p.masterMute);
    EXPECT_EQ(p.masterVolume, 12);
}

TEST(MasterMute, ReleasingAMuteSetByTypingRestoresZeroWhenNothingWasSaved) {
    DspParams p;
    p.masterVolume = 20;
    ASSERT_TRUE(ApplyMasterVolumeText(u"off", p));
    p.masterMute = true;  // the window sets the flag for a stored 60
    EXPECT_FALSE(ToggleMasterMute(p));
    EXPECT_EQ(p.masterVolume, 0);
    EXPECT_EQ(FormatMasterVolume(p.masterVolume), "0dB");
}

}  // namespace
}  // namespace korvel
