// Undo and redo of whole user actions on the model: what comes back, what the image writes
// then send, how the edit is named, and how far the history reaches.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/edit/eq_edits.h"
#include "core/edit/linking.h"
#include "core/protocol/image_sync.h"
#include "core/sync/link_state.h"
#include "core/undo/undo_history.h"
#include "edit_fixture.h"

namespace korvel::test {
namespace {

class UndoHistoryTest : public EditTest {
  protected:
    UndoHistoryTest() {
        p.images.groupBlockValid = true;
        WriteAll();  // the processor holds the start settings
    }

    // The image writes run until nothing differs; returns the reports sent.
    int WriteAll() {
        LinkState st;
        int sent = 0;
        while (int n = static_cast<int>(ImageSyncTick(p, st).size()))
            sent += n;
        return sent;
    }

    // One user action as the window runs it.
    void Act(const std::function<void()>& edit) {
        history.Begin(p);
        edit();
        history.End(p);
    }

    UndoHistory history;
};

TEST_F(UndoHistoryTest, UndoWritesTheProcessorBackToItsImagesBeforeTheEditAndRedoAgain) {
    const DeviceImages before = p.images;
    SetNameText(Out(2).name, "Tweeter L");
    p.selectedOutput = 0;
    ask.answers = {true};
    Act([&] {
        LinkToggle(p, 0, ask);  // output 1 in a group of its own
        LinkToggle(p, 1, ask);  // output 2 joins and takes output 1's settings
    });
    Act([&] { SetBandGain(p, 4, 185); });
    Act([&] { SetFilterSlope(p, FilterSide::kHighPass, 3); });
    ASSERT_GT(WriteAll(), 0);
    const DeviceImages edited = p.images;
    p.source = 3;  // the input source is not an edit of the history

    while (history.Undo(p)) {
    }
    EXPECT_GT(WriteAll(), 0);
    EXPECT_EQ(p.images.channel.shadow, before.channel.shadow);
    EXPECT_EQ(p.images.system.shadow, before.system.shadow);
    EXPECT_EQ(p.images.group.shadow, before.group.shadow);
    EXPECT_EQ(NameText(Out(2).name), "Tweeter L");
    EXPECT_EQ(p.source, 3);

    while (history.Redo(p)) {
    }
    WriteAll();
    EXPECT_EQ(p.images.channel.shadow, edited.channel.shadow);
    EXPECT_EQ(p.images.group.shadow, edited.group.shadow);
    EXPECT_EQ(Out(2).bands[4].gain, 185);
}

TEST_F(UndoHistoryTest, TheEditIsNamedByWhatChanged) {
    struct Case {
        const char* name;
        std::function<void(DspParams&)> edit;
    };
    const Case cases[] = {
        {"band 5 gain, CH3", [](DspParams& q) { q.outputs[2].bands[4].gain = 120; }},
        {"band 12 frequency, Sub", [](DspParams& q) { q.outputs[2].bands[11].freq = 63; }},
        {"EQ, CH1",
         [](DspParams& q) {
             q.outputs[0].bands[0].gain = 100;
             q.outputs[0].bands[1].q = 2.0;
         }},
        {"level, phase, CH4",
         [](DspParams& q) {
             q.outputs[3].level = 40;
             q.outputs[3].phase = true;
         }},
        {"delay and 2 more, CH2",
         [](DspParams& q) {
             q.outputs[1].delay = 9;
             q.outputs[1].hpf.slope = 2;
             q.outputs[1].lpf.freq = 3000;
         }},
        {"link, CH1, CH2",
         [](DspParams& q) {
             q.linkGroups[0] = 0b11;
             q.outputs[1].level = 77;
             q.outputs[1].bands[3].gain = 100;
         }},
        {"input level, CH7, CH8",
         [](DspParams& q) {
             q.inputLevels[6][2] = 10;
             q.inputLevels[7][2] = 10;
         }},
        {"routing, 5 outputs",
         [](DspParams& q) {
             for (int k = 0; k < 5; ++k)
                 q.routing[k] ^= 1;
         }},
        {"master volume", [](DspParams& q) { q.masterMute = !q.masterMute; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        history.Clear();
        if (std::string(c.name).find("Sub") != std::string::npos)
            SetNameText(Out(3).name, "Sub");
        Act([&] { c.edit(p); });
        EXPECT_EQ(history.UndoName(), c.name);
        history.Undo(p);
        EXPECT_EQ(history.RedoName(), c.name);
    }
}

TEST_F(UndoHistoryTest, AnActionThatChangedNothingIsNoStepAndANewStepForgetsRedo) {
    Act([&] { p.selectedOutput = 5; });  // choosing an output is no edit
    EXPECT_FALSE(history.CanUndo());
    Act([&] { SetBandGain(p, 0, 140); });
    Act([&] { SetBandGain(p, 0, 130); });
    ASSERT_TRUE(history.Undo(p));
    EXPECT_EQ(p.outputs[5].bands[0].gain, 140);
    EXPECT_TRUE(history.CanRedo());
    Act([&] { p.outputs[5].level = 20; });
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.UndoCount(), 2u);
}

TEST_F(UndoHistoryTest, KeepsTheNewestStepsUpToItsDepth) {
    for (int i = 1; i <= 300; ++i)
        Act([&] { p.outputs[0].level = static_cast<uint16_t>(i); });
    EXPECT_EQ(history.UndoCount(), UndoHistory::kDefaultDepth);
    int undone = 0;
    while (history.Undo(p))
        ++undone;
    EXPECT_EQ(undone, 250);
    EXPECT_EQ(p.outputs[0].level, 50);  // the state before step 51, the oldest one kept
}

TEST_F(UndoHistoryTest, AnotherProcessorModelClearsTheHistory) {
    Act([&] { p.outputs[0].level = 30; });
    Act([&] {
        p.modelIndex = 3;
        p.outputs[0].level = 0;
    });
    EXPECT_FALSE(history.CanUndo());
    Act([&] { p.outputs[0].level = 31; });
    ASSERT_TRUE(history.CanUndo());
    p.modelIndex = 10;  // chosen again behind the history's back: its steps do not apply
    EXPECT_FALSE(history.Undo(p));
    EXPECT_EQ(p.outputs[0].level, 31);
}

}  // namespace
}  // namespace korvel::test
