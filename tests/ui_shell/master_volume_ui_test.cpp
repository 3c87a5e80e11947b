// The master volume controls: entry, slider and mute option.

#include <QApplication>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include "frame_fixture.h"

namespace korvel::test {
namespace {

// Every test works offline on model 6. Type sets the entry's text and presses Return, which
// commits it.
class MasterVolumeUiTest : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Enter(6);
        entry = W<QLineEdit>("edtSysVol");
        slider = W<QSlider>("sliSysVol");
        mute = W<QAbstractButton>("optSysVol");
    }
    void Type(const QString& text) {
        entry->setText(text);
        QTest::keyClick(entry, Qt::Key_Return);
    }
    QLineEdit* entry = nullptr;
    QSlider* slider = nullptr;
    QAbstractButton* mute = nullptr;
};

TEST_F(MasterVolumeUiTest, TypedEntriesAreStoredAndShownAgain) {
    struct Case {
        const char* typed;
        int volume;
        const char* shown;
        bool muted;
    };
    // Accepted texts are stored and shown again in the dB form. Rejected ones ("-61", "5", "-4dB")
    // keep the previous volume (0, 0, 45) and show it again. The slider is 60 − volume, and volume
    // 60 shows "OFF" with mute checked.
    const Case cases[] = {{"-6", 6, "-6dB", false},    {"off", 60, "OFF", true},
                          {"-60", 60, "OFF", true},    {"0", 0, "0dB", false},
                          {"-61", 0, "0dB", false},    {"5", 0, "0dB", false},
                          {"-45", 45, "-45dB", false}, {"-4dB", 45, "-45dB", false}};
    for (const Case& c : cases) {
        Type(c.typed);
        EXPECT_EQ(core.params.masterVolume, c.volume) << c.typed;
        EXPECT_EQ(entry->text(), c.shown) << c.typed;
        EXPECT_EQ(slider->value(), 60 - c.volume) << c.typed;
        EXPECT_EQ(mute->isChecked(), c.muted) << c.typed;
        EXPECT_EQ(core.params.masterMute, c.muted) << c.typed;
    }
}

// Slider 54 gives volume 60 − 54 = 6, shown as "-6dB" and selected. Slider 0 gives volume 60, so
// the entry shows OFF and mute is set.
TEST_F(MasterVolumeUiTest, SliderSetsTheVolumeAndSelectsTheEntry) {
    slider->setValue(54);
    EXPECT_EQ(core.params.masterVolume, 6);
    EXPECT_EQ(entry->text(), "-6dB");
    EXPECT_EQ(entry->selectedText(), "-6dB");
    EXPECT_FALSE(mute->isChecked());
    slider->setValue(0);
    EXPECT_EQ(entry->text(), "OFF");
    EXPECT_TRUE(mute->isChecked());
    EXPECT_TRUE(core.params.masterMute);
}

TEST_F(MasterVolumeUiTest, MuteOptionTogglesAndRestores) {
    Type("-12");
    // The first click saves −12 and mutes: volume 60, slider 0. The second click restores 12, with
    // the slider at 60 − 12 = 48.
    mute->click();
    EXPECT_TRUE(mute->isChecked());
    EXPECT_EQ(core.params.masterVolume, 60);
    EXPECT_EQ(entry->text(), "OFF");
    EXPECT_EQ(slider->value(), 0);
    mute->click();
    EXPECT_FALSE(mute->isChecked());
    EXPECT_EQ(core.params.masterVolume, 12);
    EXPECT_EQ(entry->text(), "-12dB");
    EXPECT_EQ(slider->value(), 48);

    // A mute set by typing OFF releases to the saved volume: 0dB when none was saved.
    core.params.savedVolume = 0;
    Type("off");
    mute->click();
    EXPECT_EQ(entry->text(), "0dB");
    EXPECT_FALSE(core.params.masterMute);
}

// The window is shown and the entry focused before routed keys are used. Each key is sent as a
// press and a release. The volume steps one dB and stays between 0 and 60; after a key step, the
// slider and selection follow the entry.
TEST_F(MasterVolumeUiTest, ArrowsAndWheelStepOneDecibelWithinTheLimits) {
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    frame->activateWindow();
    entry->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == entry; }));
    auto key = [&](int k) {
        frame->OnRoutedKey(k, true);
        frame->OnRoutedKey(k, false);
    };
    Type("0");
    key(Qt::Key_Up);
    EXPECT_EQ(core.params.masterVolume, 0) << "Up at 0dB does nothing";
    key(Qt::Key_Down);
    EXPECT_EQ(entry->text(), "-1dB");
    EXPECT_EQ(slider->value(), 59);
    EXPECT_EQ(entry->selectedText(), "-1dB");

    // From −59, Down reaches 60 and mutes; a further Down leaves 60.
    Type("-59");
    key(Qt::Key_Down);
    EXPECT_EQ(entry->text(), "OFF");
    EXPECT_TRUE(mute->isChecked());
    key(Qt::Key_Down);
    EXPECT_EQ(core.params.masterVolume, 60) << "Down at OFF does nothing";

    // A wheel delta of 60 does nothing. 120 steps up one dB, from 60 to 59, and unmutes; −120 goes
    // back to OFF.
    frame->OnRoutedWheel(60);
    EXPECT_EQ(core.params.masterVolume, 60) << "a fine wheel step is ignored";
    frame->OnRoutedWheel(120);
    EXPECT_EQ(entry->text(), "-59dB");
    EXPECT_FALSE(mute->isChecked());
    frame->OnRoutedWheel(-120);
    EXPECT_EQ(entry->text(), "OFF");
}

// RefreshAll shows whatever is stored: 15 gives "-15dB" with the slider at 45. A stored 60 shows
// "OFF" with mute checked, though the test never set masterMute itself.
TEST_F(MasterVolumeUiTest, RefreshShowsTheStoredVolume) {
    core.params.masterVolume = 15;
    frame->RefreshAll();
    EXPECT_EQ(entry->text(), "-15dB");
    EXPECT_EQ(slider->value(), 45);
    EXPECT_FALSE(mute->isChecked());
    core.params.masterVolume = 60;
    frame->RefreshAll();
    EXPECT_EQ(entry->text(), "OFF");
    EXPECT_TRUE(mute->isChecked());
}

}  // namespace
}  // namespace korvel::test
