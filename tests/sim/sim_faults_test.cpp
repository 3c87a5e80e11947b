/*
 * Tests how the --sim-faults option text is parsed into a SimFaults value and how FaultInjector
 * applies that value. The parse tests cover rate keys, fixed-position sets and bus faults, and
 * check that every rejection message names its problem after a common prefix. The injector tests
 * check that fixed positions hit exactly the listed reports and that equal seeds give equal fates
 * at about the asked rates. They also check that the unplug fires once and that CorruptSum breaks
 * the checksum of a framed report.
 */
#include <gtest/gtest.h>

#include "core/protocol/protocol_codes.h"
#include "sim/backend/fault_injector.h"
#include "sim/sim_faults.h"

using namespace korvel::sim;

namespace {

// Sets only the three rate fields, the seed and the slow time, leaving the fixed-position sets and
// bus faults as a default SimFaults has them, so a parse result compared against it must also
// leave those alone.
SimFaults Rates(double drop, double corrupt, int unplugAfter, uint64_t seed, int slowMs) {
    SimFaults f;
    f.drop = drop;
    f.corrupt = corrupt;
    f.unplugAfter = unplugAfter;
    f.seed = seed;
    f.slowMs = slowMs;
    return f;
}

}  // namespace

TEST(SimFaults, ParsesEveryKeyInAnyOrder) {
    // The keys come in an order unlike the argument order of Rates, so the text's key order cannot
    // matter.
    auto f = ParseSimFaults("seed=42,drop=0.25,corrupt=0.1,unplug=300,slow=3");
    ASSERT_TRUE(f);
    EXPECT_EQ(*f, Rates(0.25, 0.1, 300, 42, 3));
    // An empty text is accepted and gives the default value, not a failure.
    EXPECT_EQ(*ParseSimFaults(""), SimFaults{});
    // A probability of exactly 1 is accepted, so the range includes its bounds; 1.5 is rejected
    // below.
    EXPECT_EQ(ParseSimFaults("drop=1")->drop, 1.0);
}

TEST(SimFaults, RejectsWithAMessageNamingTheProblem) {
    struct Case {
        const char* text;
        const char* inMessage;
    };
    // Each bad text is paired with a fragment its error must contain: out-of-range, nan, inf and
    // non-numeric probabilities, zero or fractional counts, a negative seed, a large slow time,
    // unknown keys, a missing '=', an empty item between commas, a key given twice, empty values,
    // empty items in colon lists, and product ids that are five digits long or not hexadecimal.
    const Case cases[] = {
        {"drop=1.5", "drop needs a probability"},
        {"corrupt=-0.1", "corrupt needs a probability"},
        {"drop=x", "'x'"},
        {"unplug=0", "unplug needs"},
        {"unplug=2.5", "unplug needs"},
        {"seed=-1", "seed needs"},
        {"slow=99999", "slow needs"},
        {"lag=3", "unknown fault 'lag'"},
        {"drop", "expected key=value"},
        {"drop=0.1,,seed=1", "expected key=value"},
        {"drop=0.1,drop=0.2", "given twice"},
        {"drop=", "drop needs"},
        {"drop=nan", "drop needs a probability"},
        {"corrupt=inf", "corrupt needs a probability"},
        {"drop-at=0", "drop-at needs"},
        {"corrupt-at=3::4", "corrupt-at needs"},
        {"drop-at=", "drop-at needs"},
        {"unplug-at-write=0", "unplug-at-write needs"},
        {"no-access=0", "no-access needs"},
        {"foreign=12345", "foreign needs hexadecimal"},
        {"foreign=12g4", "foreign needs hexadecimal"},
        {"foreign=1234::5", "foreign needs hexadecimal"},
    };
    for (const auto& c : cases) {
        std::string error;
        // Passing the string pointer asks for the message; the result converts to false on
        // rejection.
        EXPECT_FALSE(ParseSimFaults(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.inMessage), std::string::npos) << c.text << ": " << error;
        // rfind from position 0 is a prefix test, so every message must begin with the option's
        // name.
        EXPECT_EQ(error.rfind("--sim-faults: ", 0), 0u) << error;
    }
}

TEST(SimFaults, FixedPositionsAreParsedAsSets) {
    // drop-at lists 5 twice; being a set it keeps {5, 99}, and fixed positions leave the drop rate
    // at 0.
    const auto f = ParseSimFaults("drop-at=5:99:5,corrupt-at=120,unplug-at-write=40");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->dropAt, (std::set<int>{5, 99}));
    EXPECT_EQ(f->corruptAt, (std::set<int>{120}));
    EXPECT_EQ(f->unplugAtWrite, 40);
    EXPECT_EQ(f->drop, 0.0);
}

TEST(SimFaults, BusFaultsTakeARefusalCountAndHexProductIds) {
    // foreign values are read as hexadecimal, so "12" becomes 0x12, which is 18, not 12.
    const auto f = ParseSimFaults("no-access=3,foreign=abcd:12");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->noAccessOpens, 3);
    EXPECT_EQ(f->foreignProducts, (std::set<int>{0xABCD, 0x12}));
}

// Positions count calls from 1: Next gives Deliver, Drop (2), Corrupt (3), Deliver, Drop (5),
// Deliver, and CountWritten keeps its own count, so position 4 of unplugAtWrite is unaffected by
// the Next calls.
TEST(FaultInjector, FixedPositionsHitExactlyThoseReports) {
    SimFaults faults;
    faults.dropAt = {2, 5};
    faults.corruptAt = {3};
    faults.unplugAtWrite = 4;
    FaultInjector f(faults);
    using Fate = FaultInjector::Fate;
    const Fate expected[] = {Fate::Deliver, Fate::Drop, Fate::Corrupt,
                             Fate::Deliver, Fate::Drop, Fate::Deliver};
    for (Fate e : expected)
        EXPECT_EQ(f.Next(), e);
    // k == 4 converts to bool, so only the fourth CountWritten call may return true.
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(f.CountWritten(), k == 4) << k;
}

// a and b share seed 7 and must agree on every call; other differs only by seed 8 and must
// disagree at least once.
TEST(FaultInjector, SameSeedSameFatesAtTheAskedRates) {
    const SimFaults faults = Rates(0.2, 0.1, 0, 7, 0);
    FaultInjector a(faults), b(faults), other(Rates(0.2, 0.1, 0, 8, 0));
    int drops = 0, corrupts = 0, differ = 0;
    // With 20000 draws the drop share has a standard deviation of about sqrt(0.2 × 0.8 / 20000) ≈
    // 0.0028, so the 0.02 tolerance is roughly seven deviations.
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const auto fate = a.Next();
        EXPECT_EQ(fate, b.Next());
        differ += fate != other.Next();
        drops += fate == FaultInjector::Fate::Drop;
        corrupts += fate == FaultInjector::Fate::Corrupt;
    }
    // 0.2 lost; 0.8 * 0.1 corrupted. Bounds are many standard deviations wide.
    EXPECT_NEAR(drops / double(n), 0.2, 0.02);
    EXPECT_NEAR(corrupts / double(n), 0.08, 0.02);
    EXPECT_GT(differ, 0) << "another seed, other fates";
}

// With unplugAfter 3 the third CountDelivered returns true, and no later call does.
TEST(FaultInjector, UnplugsOnceAfterTheNthReport) {
    FaultInjector f(Rates(0, 0, 3, 1, 0));
    EXPECT_FALSE(f.CountDelivered());
    EXPECT_FALSE(f.CountDelivered());
    EXPECT_TRUE(f.CountDelivered());
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(f.CountDelivered());
}

// A ChannelChunk reply with three data bytes is framed, shown to pass its checksum first, so the
// failure after CorruptSum comes from that call alone.
TEST(FaultInjector, CorruptedReportFailsItsSum) {
    korvel::HidReport r{};
    const uint8_t payload[] = {korvel::Code(korvel::Reply::ChannelChunk), 1, 2, 3};
    korvel::FrameReport(r, payload, 4);
    ASSERT_TRUE(korvel::ReportChecksumOk(r));
    CorruptSum(r);
    EXPECT_FALSE(korvel::ReportChecksumOk(r));
}
