// The logic behind the channel tool windows: the delay calculation and the distance steps, the
// delay-group editor, the sub-channel selection and the input level matrix's rows and cells.

#include <gtest/gtest.h>

#include "core/format/value_format.h"
#include "core/model/device_model.h"
#include "core/model/dsp_params.h"
#include "core/tools/delay_calculator.h"
#include "core/tools/delay_group_editor.h"
#include "core/tools/input_level_matrix.h"
#include "core/tools/sub_channel_selection.h"
#include "core/tools/tool_grid.h"
#include "output_numbers.h"

namespace korvel {
namespace {

using test::Outputs;

// Delays are counted in steps, and 48 steps format as 1.000 ms, so 3 * kStepsPerMs is the step
// count behind "3.000".
constexpr int kStepsPerMs = 48;

// Each test starts from the defaults with model and firmware set. maxDelay is taken from them, so
// the calculator and the distance steps clamp against that model's limit; Model(0) gives 600
// steps, which is 12.500 ms.
DspParams Model(int modelIndex, int firmwareDate = FirstDate(Feature::FullOutputs)) {
    DspParams p;
    ResetToDefaults(p);
    p.modelIndex = modelIndex;
    p.firmwareDate = firmwareDate;
    p.maxDelay = MaxDelay(modelIndex, firmwareDate);
    return p;
}

// The farthest distance is the reference. Output 3, at 144 steps, gets 0; output 2, at 48, gets
// 144 - 48 = 96 (2.000 ms); output 1 and outputs 4 to 16, left at distance 0, get the full 144.
// All 16 bits come back as changed because every delay started at 7.
TEST(DelayCalculator, TheFarthestLoudspeakerGetsNoDelayAndEveryOtherTheDifference) {
    DspParams p = Model(10);
    for (OutputChannel& out : p.outputs)
        out.delay = 7;
    ChannelToolMemory memory;
    Distances d{};
    d[1] = 1 * kStepsPerMs;
    d[2] = 3 * kStepsPerMs;
    const OutputSet changed = CalculateDelays(p, d, memory);
    EXPECT_EQ(FormatDelay(p.outputs[0].delay, kDelayMs), "3.000");
    EXPECT_EQ(FormatDelay(p.outputs[1].delay, kDelayMs), "2.000");
    EXPECT_EQ(FormatDelay(p.outputs[2].delay, kDelayMs), "0.000");
    for (int k = 3; k < kMaxOutputs; ++k)
        EXPECT_EQ(p.outputs[k].delay, 3 * kStepsPerMs) << "output " << k + 1 << " is at 0";
    for (const OutputChannel& out : p.outputs)
        EXPECT_EQ(out.oldDelay, 7) << "the delay before the calculation is kept";
    EXPECT_EQ(changed, 0xFFFF);
    EXPECT_EQ(memory.calcDistance[2], 3 * kStepsPerMs);
    EXPECT_EQ(memory.calcDistance[1], kStepsPerMs);

    // A reset is a calculation with every distance 0.
    EXPECT_EQ(CalculateDelays(p, Distances{}, memory), 0xFFFF & ~Outputs({3}));
    // Output 3 is left out of the changed mask because its delay was already 0 before the reset.
    for (const OutputChannel& out : p.outputs)
        EXPECT_EQ(out.delay, 0);
    EXPECT_EQ(memory.calcDistance, decltype(memory.calcDistance){});
}

// Only the model's outputs decide the farthest loudspeaker. If output 11's clamped 600 counted,
// output 3 would get 500 instead of 0 and output 1 would get 600 instead of 100.
TEST(DelayCalculator, DistancesOfOutputsTheModelLacksNeverDelayItsFarthestLoudspeaker) {
    // Distances kept from a 16-output processor, then a 6-output one with a shorter maximum.
    ChannelToolMemory memory;
    memory.calcDistance[2] = 100;
    memory.calcDistance[10] = 850;
    DspParams p = Model(0);
    ASSERT_EQ(p.maxDelay, 600);
    // LoadDistances clamps each kept distance to maxDelay, so 850 comes back as 600 while 100
    // stays 100.
    const Distances d = LoadDistances(memory, p.maxDelay);
    EXPECT_EQ(d[10], 600) << "no distance beyond the maximum delay";
    CalculateDelays(p, d, memory);
    EXPECT_EQ(p.outputs[2].delay, 0);
    EXPECT_EQ(p.outputs[0].delay, 100);
    EXPECT_EQ(p.outputs[10].delay, 0);
    for (const OutputChannel& out : p.outputs)
        EXPECT_LE(out.delay, p.maxDelay);
}

// Up and Down move one step inside 0 to the maximum. The wheel moves only on a delta of exactly
// +120 or -120, and going up it stops at the maximum - 1 (598 becomes 599, and 599 stays), though
// a value already at 600 is left there.
TEST(DelayCalculator, KeysReachTheMaximumAndTheWheelStopsOneStepBelow) {
    const struct {
        int from;
        int delta;  // 0: the key (Up for +1, Down for -1 in `up`)
        bool up;
        int to;
    } cases[] = {
        {599, 0, true, 600},   {600, 0, true, 600},   {1, 0, false, 0},      {0, 0, false, 0},
        {598, 120, true, 599}, {599, 120, true, 599}, {600, 120, true, 600}, {1, -120, false, 0},
        {0, -120, false, 0},   {10, 240, true, 10},   {10, 60, true, 10},    {10, -121, false, 10},
    };
    for (const auto& c : cases) {
        // A zero delta sends the case to the key path, where `up` picks the direction; any other
        // delta goes to the wheel path, which does not use `up`.
        const int to = c.delta == 0 ? DistanceKeyStep(c.from, c.up, 600)
                                    : DistanceWheelStep(c.from, c.delta, 600);
        EXPECT_EQ(to, c.to) << "from " << c.from << " delta " << c.delta << " up " << c.up;
    }
}

// Group 3 holds outputs 4 and 6, so while group 1 is current, index 3 is neither enabled nor
// selected. Outputs takes 1-based numbers, while Output and ToggleOutput take 0-based indices.
TEST(DelayGroupEditor, AnOutputOfAnotherGroupCannotBeTickedUntilThatGroupIsDeleted) {
    std::array<uint16_t, kMaxOutputs> masks{};
    masks[2] = Outputs({4, 6});  // group 3
    DelayGroupEditor e(masks, 0, 16);
    EXPECT_EQ(e.current(), 0);
    EXPECT_FALSE(e.Output(3).enabled);
    EXPECT_FALSE(e.Output(3).selected);
    e.ToggleOutput(3);
    EXPECT_EQ(e.mask(0), 0) << "a taken output stays where it is";
    e.ToggleOutput(0);
    EXPECT_TRUE(e.Output(0).selected);
    EXPECT_EQ(e.mask(0), Outputs({1}));

    // Deleting group 3 makes it current (group 1's members become taken) and frees its members.
    e.DeleteGroup(2);
    EXPECT_EQ(e.current(), 2);
    EXPECT_EQ(e.mask(2), 0);
    EXPECT_EQ(e.taken(), Outputs({1}));
    EXPECT_TRUE(e.Output(3).enabled);
    EXPECT_FALSE(e.Output(0).enabled);

    // Back to group 1: output 4 is free to join it.
    e.SelectGroup(0);
    e.ToggleOutput(3);
    EXPECT_EQ(e.mask(0), Outputs({1, 4}));
    // Nothing is taken any more, because only other groups' members count and group 3 is now
    // empty.
    EXPECT_EQ(e.taken(), 0);
}

// With group 2 current, group 1's outputs 1 and 2 are taken and output 3 shows as selected;
// selecting group 1 swaps these roles.
TEST(DelayGroupEditor, SwitchingGroupsTakesTheOldMembersAndFreesTheNewOnes) {
    std::array<uint16_t, kMaxOutputs> masks{};
    masks[0] = Outputs({1, 2});
    masks[1] = Outputs({3});
    DelayGroupEditor e(masks, 1, 6);
    EXPECT_EQ(e.taken(), Outputs({1, 2}));
    EXPECT_TRUE(e.Output(2).selected);
    e.SelectGroup(0);
    EXPECT_EQ(e.taken(), Outputs({3}));
    EXPECT_TRUE(e.Output(0).selected && e.Output(0).enabled);
    EXPECT_FALSE(e.Output(2).enabled);
    e.SelectGroup(7);  // not offered on a 6-output model
    EXPECT_EQ(e.current(), 0);
    // MaskMembers lists 0-based indices, so outputs 1 and 2 come back as 0 and 1.
    EXPECT_EQ(MaskMembers(e.mask(0)), (std::vector<int>{0, 1}));
}

// Store writes every mask back, not only the current group's, so deleting group 6 clears 0x00F0
// from p. Index 3 is remembered as the last group even though it is empty.
TEST(DelayGroupEditor, OkStoresEveryMaskAndTheCurrentGroup) {
    DspParams p = Model(10);
    p.delayGroups[5] = 0x00F0;
    ChannelToolMemory memory;
    DelayGroupEditor e(p.delayGroups, 5, DelayGroupCount(p.modelIndex));
    e.DeleteGroup(5);
    e.SelectGroup(3);
    e.Store(p, memory);
    EXPECT_EQ(p.delayGroups, decltype(p.delayGroups){}) << "no output in any group: 16 zero masks";
    EXPECT_EQ(memory.lastDelayGroup, 3);
}

// With model 0's 6 groups, the starting index 15 is out of range and the editor falls back to
// index 0.
TEST(DelayGroupEditor, AGroupTheModelDoesNotOfferIsNeverTheCurrentOne) {
    std::array<uint16_t, kMaxOutputs> masks{};
    DelayGroupEditor e(masks, 15, DelayGroupCount(0));
    EXPECT_EQ(e.groupCount(), 6);
    EXPECT_EQ(e.current(), 0);
}

// Four marked is the limit. Unmarked index 5 turns disabled while the marked ones stay enabled.
// Unmarking index 1 brings the count to 3 and enables all 16 again.
TEST(SubChannelSelection, AtMostFourAreMarkedAndUnmarkingOneFreesTheOthers) {
    SubChannelSelection s(Outputs({1, 2, 3}));
    s.Toggle(4);
    EXPECT_EQ(s.count(), 4);
    EXPECT_FALSE(s.Option(5).enabled);
    EXPECT_TRUE(s.Option(0).enabled && s.Option(0).selected);
    s.Toggle(5);
    EXPECT_EQ(s.mask(), Outputs({1, 2, 3, 5})) << "a fifth is refused";
    s.Toggle(1);
    EXPECT_EQ(s.count(), 3);
    for (int k = 0; k < kMaxOutputs; ++k)
        EXPECT_TRUE(s.Option(k).enabled) << k;
}

// The constructor keeps a mask of five even though Toggle could not build one. With more than four
// marked, toggling is refused both ways: indices 0 and 4 are marked, 6 is not.
TEST(SubChannelSelection, AMaskOfFiveIsShownAndKeptAsItIs) {
    const uint16_t five = Outputs({1, 2, 3, 4, 5});
    SubChannelSelection s(five);
    EXPECT_TRUE(s.Option(4).selected && s.Option(4).enabled);
    EXPECT_FALSE(s.Option(6).enabled);
    for (int k : {0, 4, 6})
        s.Toggle(k);
    EXPECT_EQ(s.mask(), five);
    DspParams p = Model(10);
    s.Confirm(p);
    EXPECT_EQ(p.subChannelMask, five);
}

// Confirm copies the lowest marked output's level to the other marked outputs and returns those
// whose level changed. Output 3's 125 goes to output 5 (was 30) and output 9 (already 125), so
// only output 5 is reported.
TEST(SubChannelSelection, OkCopiesTheLowestMarkedOutputsLevel) {
    DspParams p = Model(10);
    p.outputs[2].level = 125;
    p.outputs[4].level = 30;
    p.outputs[8].level = 125;
    p.outputs[0].level = 77;
    SubChannelSelection s(0);
    for (int n : {9, 5, 3})
        s.Toggle(n - 1);
    EXPECT_EQ(s.Confirm(p), Outputs({5}));
    EXPECT_EQ(p.subChannelMask, Outputs({3, 5, 9}));
    EXPECT_EQ(p.outputs[4].level, 125);
    EXPECT_EQ(p.outputs[8].level, 125);
    EXPECT_EQ(p.outputs[0].level, 77);

    // Nothing marked: the mask is cleared and no level moves.
    SubChannelSelection none(0);
    EXPECT_EQ(none.Confirm(p), 0);
    EXPECT_EQ(p.subChannelMask, 0);
    EXPECT_EQ(p.outputs[4].level, 125);
}

// Index k is a visible output below OutputCount, a placeholder when bit k + 1 is set, or otherwise
// hidden. Model 0, for example, has outputs 1 to 6, empty cells for 7 and 8, rows 0 and 1, and 6
// groups.
TEST(ToolGrid, ShowsTheModelsOutputsWithEmptyCellsInsideItsRows) {
    const struct {
        int modelIndex;
        int placeholders;  // bit n: output n (1-based) has an empty cell
        int lastRow;
        int groups;
    } cases[] = {
        {0, 0b11 << 7, 1, 6},  {1, 0, 1, 7},  {12, 0b111 << 10, 2, 8}, {3, 0b11 << 11, 2, 9},
        {4, 0b11 << 11, 2, 9}, {2, 0, 2, 11}, {13, 0b11 << 15, 3, 14}, {10, 0, 3, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modelIndex);
        const int outputs = OutputCount(c.modelIndex);
        for (int k = 0; k < kMaxOutputs; ++k) {
            // Shifting by k + 1 turns the 0-based index into the 1-based output number that the
            // placeholder bits use.
            const ToolCell want = k < outputs                       ? ToolCell::kOutput
                                  : (c.placeholders >> (k + 1)) & 1 ? ToolCell::kPlaceholder
                                                                    : ToolCell::kHidden;
            EXPECT_EQ(ToolCellOf(c.modelIndex, k), want) << "output " << k + 1;
        }
        for (int row = 0; row < kToolGridRows; ++row)
            EXPECT_EQ(ToolRowShown(c.modelIndex, row), row <= c.lastRow) << "row " << row;
        EXPECT_EQ(DelayGroupCount(c.modelIndex), c.groups);
    }
}

// Rows whose caption starts with "High" are only counted. Bits 8 and 9 appear only on models
// marked optical, and every other row is always shown.
TEST(InputLevelMatrix, RowsFollowTheModelAndTheSourceDecidesWhichCanBeEdited) {
    const struct {
        int modelIndex;
        int highRows;
        bool optical;
    } models[] = {{0, 4, false}, {1, 6, true},  {4, 6, true},   {3, 8, true},
                  {2, 8, true},  {12, 4, true}, {13, 10, true}, {10, 12, true}};
    for (const auto& m : models) {
        int high = 0;
        for (const InputLevelRow& row : InputLevelRows()) {
            const bool shown = InputRowShown(m.modelIndex, row.bit);
            if (std::string(row.row).starts_with("High"))
                high += shown;
            else if (row.bit == 8 || row.bit == 9)
                EXPECT_EQ(shown, m.optical) << m.modelIndex;
            else
                EXPECT_TRUE(shown) << m.modelIndex << " " << row.row;
        }
        EXPECT_EQ(high, m.highRows) << m.modelIndex;
    }

    const struct {
        int source;
        std::vector<int> bits;
    } sources[] = {{2, {6, 7}},
                   {3, {10, 11}},
                   {5, {8, 9}},
                   {8, {8, 9}},
                   {1, {0, 1, 2, 3, 4, 5, 12, 13, 16, 17, 18, 19}},
                   {7, {0, 1, 2, 3, 4, 5, 12, 13, 16, 17, 18, 19}}};
    // Sources 1 and 7 enable the same twelve bits, and sources 5 and 8 both enable bits 8 and 9;
    // none of these sources enables bit 14 or 15.
    for (const auto& s : sources) {
        std::vector<int> enabled;
        for (const InputLevelRow& row : InputLevelRows()) {
            if (InputRowEnabled(s.source, row.bit))
                enabled.push_back(row.bit);
        }
        // Sorting makes the check independent of the order in which InputLevelRows lists its rows.
        std::sort(enabled.begin(), enabled.end());
        EXPECT_EQ(enabled, s.bits) << "source " << s.source;
    }
}

// Bit 0 maps to different ids on models 0 and 10. On model 10, bits 12 and 19 carry the numbers 7
// and 12, continuing past bit 5.
TEST(InputLevelMatrix, CaptionsDependOnTheModelAndTheOpticalOnesOnTheSource) {
    const struct {
        int modelIndex;
        int source;
        int bit;
        const char* id;
    } cases[] = {
        {0, 1, 0, "idsInChHigh1"},    {1, 1, 5, "idsInChHL6"},   {10, 1, 0, "idsInChHL1"},
        {2, 1, 3, "idsInChHigh4"},    {3, 1, 5, "idsInChHigh6"}, {4, 1, 4, "idsInChHigh5"},
        {12, 1, 0, "idsInChHL1"},     {13, 1, 2, "idsInChHL3"},  {10, 1, 12, "idsInChHigh7"},
        {10, 1, 19, "idsInChHigh12"}, {10, 5, 8, "idsInChOptL"}, {10, 8, 9, "idsInChCoaR"},
        {1, 2, 7, "idsInChAUX2"},     {1, 3, 10, "idsInChBtL"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InputRowCaptionId(c.modelIndex, c.source, c.bit), c.id)
            << c.modelIndex << " " << c.source << " " << c.bit;
    }
}

// FormatInputLevel shows a stored n as -n dB. StepInputLevel with up lowers the value toward 0 and
// without up raises it toward 60, clamping at both ends. WrapOutputColumn wraps past either edge
// of 10 columns.
TEST(InputLevelMatrix, CellTextsStepsAndColumnWrap) {
    EXPECT_EQ(FormatInputLevel(0), "0dB");
    EXPECT_EQ(FormatInputLevel(12), "-12dB");
    EXPECT_EQ(FormatInputLevel(60), "-60dB");
    EXPECT_EQ(StepInputLevel(5, true), 4);
    EXPECT_EQ(StepInputLevel(0, true), 0);
    EXPECT_EQ(StepInputLevel(59, false), 60);
    EXPECT_EQ(StepInputLevel(60, false), 60);
    EXPECT_EQ(WrapOutputColumn(9, +1, 10), 0);
    EXPECT_EQ(WrapOutputColumn(0, -1, 10), 9);
    EXPECT_EQ(WrapOutputColumn(4, +1, 10), 5);
    EXPECT_EQ(InputLevelWindowSize(10).width, 1482);
    EXPECT_EQ(InputLevelWindowSize(0).height, 357);
}

}  // namespace
}  // namespace korvel
