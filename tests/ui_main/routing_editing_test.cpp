// The routing matrix: an option or its caption flips one input of one output; the partner of a
// bridged pair follows; pages without caption buttons flip by the option alone.

#include "strip_window_fixture.h"

namespace korvel::test {
namespace {

// The mask of one input in an output's routing word: Bit(10) is 1024, so an output routed to that
// input alone reads exactly 1024.
constexpr uint32_t Bit(int b) {
    return 1u << b;
}

using RoutingEditingTest = StripWindowTest;

TEST_F(RoutingEditingTest, AnOptionFlipsItsInputAndTheBridgePartnerFollows) {
    DspParams params = ModelParams(1);  // 8 outputs, with caption buttons
    params.bridges[0] = params.bridges[1] = true;
    // Every routing word starts at zero, so any bit found set afterwards can only have come from
    // the clicks below.
    std::fill(params.routing.begin(), params.routing.end(), 0u);
    Show(params);
    // Bridges[1] pairs outputs 3 and 4, so one click on output 3 writes the same bit into
    // routing[2] and routing[3].
    Click(Route(3, "MBT1"));
    EXPECT_EQ(p().routing[2], Bit(10));
    EXPECT_EQ(p().routing[3], Bit(10));
    EXPECT_TRUE(Route(3, "MBT1")->isChecked());
    EXPECT_TRUE(Route(4, "MBT1")->isChecked());
    // Output 1 is paired with output 2 through bridges[0], so its click is checked through the
    // partner's word, routing[1], and the partner's option.
    Click(Route(1, "MBT1"));
    EXPECT_EQ(p().routing[1], Bit(10));
    EXPECT_TRUE(Route(2, "MBT1")->isChecked());

    // Both words already hold Bit(10), so the caption clears the bit in both rather than setting
    // it again.
    Click(Caption(4, "MBT1"));
    EXPECT_EQ(p().routing[2], 0u);
    EXPECT_EQ(p().routing[3], 0u);
    EXPECT_FALSE(Route(3, "MBT1")->isChecked());
    EXPECT_FALSE(Route(4, "MBT1")->isChecked());
    // routing[4] is output 5, which no bridge in this test covers.
    EXPECT_EQ(p().routing[4], 0u) << "outputs of no pair are untouched";
}

TEST_F(RoutingEditingTest, ACaptionActsLikeItsOption) {
    DspParams params = ModelParams(0);  // 6 outputs
    // Clearing output 2's word leaves the caption click as the only source of a set bit, so the
    // word must read exactly Bit(7).
    params.routing[1] = 0;
    Show(params);
    Click(Caption(2, "MAUX2"));
    EXPECT_EQ(p().routing[1], Bit(7));
    EXPECT_TRUE(Route(2, "MAUX2")->isChecked());
    // The caption only forwards the click, so the checked state lives on the option alone.
    EXPECT_FALSE(Caption(2, "MAUX2")->isCheckable());
    Click(Route(2, "MAUX2"));
    EXPECT_EQ(p().routing[1], 0u);
    EXPECT_FALSE(Route(2, "MAUX2")->isChecked());
    // Output 3 keeps the model's default word, so the flip did not spread past the clicked output.
    EXPECT_EQ(p().routing[2], ModelParams(0).routing[2]);
}

TEST_F(RoutingEditingTest, APageWithoutCaptionsFlipsByTheOption) {
    DspParams params = ModelParams(13);  // 14 outputs
    params.routing[2] = 0;
    Show(params);
    // This model builds no caption button for the option, so the option is the only way to flip
    // the input.
    EXPECT_EQ(host->findChild<QWidget*>("btn14Ch3MH8"), nullptr);
    Click(Route(3, "MH8"));
    EXPECT_EQ(p().routing[2], Bit(13));
    EXPECT_TRUE(Route(3, "MH8")->isChecked());
    Click(Route(3, "MH10"));
    // A second option adds its bit with OR and keeps bit 13.
    EXPECT_EQ(p().routing[2], Bit(13) | Bit(17));
    EXPECT_EQ(p().routing[3], params.routing[3]) << "no pair: the neighbour stays";
}

}  // namespace
}  // namespace korvel::test
