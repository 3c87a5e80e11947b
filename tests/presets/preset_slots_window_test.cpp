// The preset manager's device pages through the scenario driver: loading a slot, storing into
// a slot under a name, deleting slots, and the rows that older firmware does not offer.

#include <QLabel>

#include "core/model/dsp_params.h"
#include "core/protocol/protocol_codes.h"
#include "preset_window_fixture.h"

namespace korvel::test {
namespace {

// Drives the preset manager's device pages with scripts. It checks both the command payloads the
// window sends and the simulated processor's state afterwards. The fixtures' Configure overrides
// seed the processor's slot names, slot data and current slot before Start. Name and SetName read
// and write the processor's 20-byte, zero-padded name fields. Written() yields the payloads sent,
// which are compared whole with Payload values built from Code(Command::...), and the last two
// tests start different firmware to see which rows the page offers.
std::string Name(std::span<const uint8_t> name20) {
    std::string s(name20.begin(), name20.end());
    // A name filling all 20 bytes has no zero; find then gives npos and substr keeps the whole
    // field.
    return s.substr(0, s.find('\0'));
}

void SetName(std::span<uint8_t> name20, const std::string& text) {
    // Zeroing first makes a shorter name end in zeros, which Name reads back up to the first one.
    std::fill(name20.begin(), name20.end(), 0);
    std::copy(text.begin(), text.end(), name20.begin());
}

class SlotWindowTest : public PresetWindowTest {
  protected:
    void Configure(sim::SimUsbDevice& device) override {
        device.WithProcessor([](sim::SimProcessor& p) {
            SetName(p.presetName(3), "Evening");
            p.presets().Channel(3)[18] = 25;  // the master volume of slot 3
            SetName(p.presetName(4), "Keep");
            return 0;
        });
    }
};

TEST_F(SlotWindowTest, ASlotLoadedFromTheProcessorReachesTheMainWindow) {
    ASSERT_NO_FATAL_FAILURE(Start("R12"));
    const Played run = Play(
        "click btnFileSet\n"
        "expect-text tabFile 0\n"
        "expect-text labTitle Preset Manager\n"
        "click btnImportDsp\n"
        "expect-text labTitle Load Preset from DSP\n"
        "select comImportDsp 3\n"
        "expect-text labNameStr Evening\n"
        "click btnOkImportDsp\n");
    ASSERT_EQ(run.status, ui::kScriptPassed) << run.Errors();
    const auto sent = Written();
    EXPECT_NE(std::find(sent.begin(), sent.end(), Payload{Code(Command::Read), 99, 3}), sent.end())
        << "the read of slot 3";
    // The main window shows its loading page while the slot is read, then the main page.
    auto* preset = window_->frame()->findChild<QLabel*>("labCurIndex");
    auto* root = window_->frame()->findChild<QStackedWidget*>("tabRoot");
    auto* startup = window_->frame()->findChild<QStackedWidget*>("tabStartup");
    bool loadingShown = false;
    // loadingShown latches once tabRoot page 0 with tabStartup page 1 has been seen. The wait
    // therefore passes only after the loading page appeared and then gave way to page 1 with slot
    // 3's volume and name.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            loadingShown =
                loadingShown || (root->currentIndex() == 0 && startup->currentIndex() == 1);
            return loadingShown && root->currentIndex() == 1 && params().masterVolume == 25 &&
                   preset->text() == "Preset(3) Evening";
        },
        kSettleMs));
    EXPECT_EQ(params().presetIndex, 3);
}

TEST_F(SlotWindowTest, StoringIntoSlot0AsASendsTheNameThenTheStore) {
    ASSERT_NO_FATAL_FAILURE(Start("R12"));
    params().outputs[1].level = 40;  // a change the processor does not have yet
    const Played run = Play(
        "click btnFileSet\n"
        "click btnSaveDsp\n"
        "expect-text labTitle Save Preset to DSP\n"
        "select comSaveDsp 0\n"
        "type edtNameStr A\n"
        "click btnOkSaveDsp\n"
        "expect-text tabFile 7\n"
        "expect-text labSaveDspPro Loading, please do not disconnect or turn off the DSP power.\n"
        "wait-text labSaveDspPro SUCCESS\n"
        "click btnOkSaveDspPro\n");
    ASSERT_EQ(run.status, ui::kScriptPassed) << run.Errors();
    const auto sent = Written();
    Payload name{Code(Command::PresetName), 0, 'A'};
    // resize pads the payload with zeros to 22 bytes: code, slot, then the 20 name bytes.
    name.resize(22, 0);
    const auto nameAt = std::find(sent.begin(), sent.end(), name);
    const auto storeAt =
        std::find(sent.begin(), sent.end(), Payload{Code(Command::StorePreset), 0});
    ASSERT_NE(nameAt, sent.end()) << "the name command: slot 0, 'A' and 19 zero bytes";
    ASSERT_NE(storeAt, sent.end());
    // The iterators are positions in the sent sequence, so this checks that the name goes out
    // before the store.
    EXPECT_LT(nameAt, storeAt);
    Processor([](sim::SimProcessor& p) {
        EXPECT_EQ(Name(p.presetName(0)), "A");
        const auto slot = p.presets().Channel(0);
        // The stored slot must equal the channel image, which carries the output level of 40 set
        // before the script.
        EXPECT_EQ(std::vector<uint8_t>(slot.begin(), slot.end()), p.channelImage())
            << "the slot holds the change";
        return 0;
    });
}

TEST_F(SlotWindowTest, ALongNameIsCutAt20BytesAndOneOutsideTheCodePageIsRefused) {
    ASSERT_NO_FATAL_FAILURE(Start("R4"));
    Played run = Play(
        "click btnFileSet\n"
        "click btnSaveDsp\n"
        "select comSaveDsp 5\n"
        "type edtNameStr Subwoofer and doors, night\n"
        "click btnOkSaveDsp\n"
        "wait-text labSaveDspPro SUCCESS\n"
        "click btnBackSaveDspPro\n"
        "click btnSaveDsp\n"
        "expect-text edtNameStr Subwoofer and doors,\n");
    ASSERT_EQ(run.status, ui::kScriptPassed) << run.Errors();
    EXPECT_EQ(Processor([](sim::SimProcessor& p) { return Name(p.presetName(5)); }),
              "Subwoofer and doors,");
    // Its result is dropped, so that the Count at the end covers the second run only.
    Written();
    run =
        Play(QString::fromUtf8("click btnFileSet\n"
                               "click btnSaveDsp\n"
                               "type edtNameStr Bass \u20AC\n"
                               "click btnOkSaveDsp\n"));
    EXPECT_EQ(run.status, ui::kScriptFailed);
    EXPECT_NE(
        run.Errors().find(
            "MsgWnd saying: This name holds characters that the processor cannot store in a name."),
        std::string::npos)
        << run.Errors();
    EXPECT_EQ(Count(Written(), Code(Command::PresetName)), 0) << "nothing garbled is stored";
}

TEST_F(SlotWindowTest, DeletingSlots1And6SendsMask0x21) {
    ASSERT_NO_FATAL_FAILURE(Start("QT12"));
    // Bit n−1 of the mask stands for slot n: slot 1 gives 0x01 and slot 6 gives 0x20, together
    // 0x21.
    const Played run = Play(
        "click btnFileSet\n"
        "click btnDelectDsp\n"
        "expect-text labTitle Delete Presets from DSP\n"
        "# nothing selected: a message, and the page stays\n"
        "answer yes\n"
        "click btnOkDeletDsp\n"
        "expect-text tabFile 3\n"
        "# three selected: All selects all six; again: none\n"
        "click optDel1\n"
        "click optDel2\n"
        "click optDel3\n"
        "click btnDelAll\n"
        "expect-selected optDel4 1\n"
        "expect-selected optDel6 1\n"
        "click btnDelAll\n"
        "expect-selected optDel1 0\n"
        "expect-selected optDel6 0\n"
        "click optDel1\n"
        "click optDel6\n"
        "click btnOkDeletDsp\n"
        "expect-text tabFile 8\n"
        "expect-text labDeletDspPro Do you delect the selected sound from device?\n"
        "click btnOkDeletDspPro\n"
        "wait-text labDeletDspPro SUCCESS\n"
        "click btnBackDeletDspPro\n"
        "expect-text tabFile 3\n"
        "click closebtn\n");
    ASSERT_EQ(run.status, ui::kScriptPassed) << run.Errors();
    const auto sent = Written();
    EXPECT_EQ(Count(sent, Code(Command::DeletePresets)), 1);
    EXPECT_NE(std::find(sent.begin(), sent.end(), Payload{Code(Command::DeletePresets), 0x21, 0}),
              sent.end());
    Processor([](sim::SimProcessor& p) {
        // Slot 4 was not selected and keeps its name; slot 6 now reads as its factory name.
        EXPECT_EQ(Name(p.presetName(4)), "Keep");
        EXPECT_EQ(Name(p.presetName(6)), "Preset 6");
        return 0;
    });
}

class CurrentSlotDeletedTest : public PresetWindowTest {
  protected:
    void Configure(sim::SimUsbDevice& device) override {
        device.WithProcessor([](sim::SimProcessor& p) {
            SetName(p.presetName(2), "Night drive");
            // Slot 2 is the current slot when the window starts, so deleting it must show in the
            // app bar.
            p.presetIndex = 2;
            return 0;
        });
    }
};

TEST_F(CurrentSlotDeletedTest, TheAppBarFollowsTheNameOfADeletedCurrentSlot) {
    ASSERT_NO_FATAL_FAILURE(Start("R12"));
    auto* preset = window_->frame()->findChild<QLabel*>("labCurIndex");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return preset->text() == "Preset(2) Night drive"; }, kSettleMs));
    const Played run = Play(
        "click btnFileSet\n"
        "click btnDelectDsp\n"
        "click optDel2\n"
        "click btnOkDeletDsp\n"
        "click btnOkDeletDspPro\n"
        "wait-text labDeletDspPro SUCCESS\n"
        "click btnBackDeletDspPro\n"
        "click closebtn\n");
    ASSERT_EQ(run.status, ui::kScriptPassed) << run.Errors();
    // The processor gave the slot its factory name; the app bar shows what it holds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return preset->text() == "Preset(2) Preset 2"; }, kSettleMs))
        << preset->text().toStdString();
}

TEST_F(PresetWindowTest, Firmware190910OffersNoDeleteAndNoWholeDeviceFiles) {
    ASSERT_NO_FATAL_FAILURE(Start("QS46@190910"));
    // Each button gets its own run, so that one failure does not stop the clicks on the others;
    // each click must fail with "not shown".
    for (const char* hidden : {"btnDelectDsp", "btnLoadModeAll", "btnSaveModeAll"}) {
        const Played run = Play(QString("click btnFileSet\nclick %1\n").arg(hidden));
        EXPECT_EQ(run.status, ui::kScriptFailed) << hidden;
        EXPECT_NE(run.Errors().find("\"not shown\""), std::string::npos) << run.Errors();
    }
}

TEST_F(PresetWindowTest, LaterFirmwareOffersThemAll) {
    ASSERT_NO_FATAL_FAILURE(Start("QS46@190911"));
    const Played run = Play(
        "click btnFileSet\n"
        "click btnDelectDsp\n"
        "expect-text tabFile 3\n"
        "click btnBackDeletDsp\n"
        "expect-text labTitle Preset Manager\n"
        "answer no\n"
        "click btnSaveModeAll\n"
        "expect-text tabFile 0\n");
    EXPECT_EQ(run.status, ui::kScriptPassed) << run.Errors();
}

}  // namespace
}  // namespace korvel::test
