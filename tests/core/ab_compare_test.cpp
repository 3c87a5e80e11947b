// The A/B compare's slots on the model: what a swap leaves where, an edit still running at a
// swap, and slots that belong to another processor.

#include <gtest/gtest.h>

#include "core/compare/ab_compare.h"
#include "core/edit/eq_edits.h"
#include "edit_fixture.h"

namespace korvel::test {
namespace {

class AbCompareTest : public EditTest {
  protected:
    AbCompareTest() { ab.Reset(p); }
    AbCompare ab;
    UndoHistory history;
};

TEST_F(AbCompareTest, AnEditRunningAtASwapStaysWithTheSlotItWasMadeIn) {
    history.Begin(p);
    SetBandGain(p, 4, 185);  // A's band 5, the action not ended yet
    ASSERT_TRUE(ab.Swap(p, history));
    EXPECT_EQ(p.outputs[p.selectedOutput].bands[4].gain, kGainFlat) << "B is the settings before";
    EXPECT_FALSE(history.CanUndo()) << "B's history";
    EXPECT_FALSE(history.InAction());

    ASSERT_TRUE(ab.Swap(p, history));
    EXPECT_EQ(ab.current(), AbCompare::Slot::A);
    EXPECT_EQ(p.outputs[p.selectedOutput].bands[4].gain, 185);
    ASSERT_TRUE(history.CanUndo());
    EXPECT_EQ(history.UndoName(), "band 5 gain, CH1");
    EXPECT_TRUE(history.Undo(p));
    EXPECT_EQ(p.outputs[p.selectedOutput].bands[4].gain, kGainFlat);
}

TEST_F(AbCompareTest, SlotsOfAnotherProcessorAreNeitherSwappedNorCopied) {
    SetBandGain(p, 4, 185);
    ASSERT_TRUE(ab.CopyToOther(p));
    SetBandGain(p, 4, 120);
    p.firmwareDate += 1;  // the same model on other firmware
    EXPECT_FALSE(ab.Swap(p, history));
    EXPECT_FALSE(ab.CopyToOther(p));
    EXPECT_EQ(p.outputs[p.selectedOutput].bands[4].gain, 120);
    EXPECT_EQ(ab.current(), AbCompare::Slot::A);
}

}  // namespace
}  // namespace korvel::test
