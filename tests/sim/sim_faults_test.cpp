#include <gtest/gtest.h>

#include "sim/backend/fault_injector.h"
#include "sim/sim_faults.h"

using namespace korvel::sim;

TEST(SimFaults, ParsesEveryKeyInAnyOrder) {
    auto f = ParseSimFaults("seed=42,drop=0.25,corrupt=0.1,unplug=300,slow=3");
    ASSERT_TRUE(f);
    EXPECT_EQ(*f, (SimFaults{0.25, 0.1, 300, 42, 3}));
    EXPECT_EQ(*ParseSimFaults(""), SimFaults{});
    EXPECT_EQ(ParseSimFaults("drop=1")->drop, 1.0);
}

TEST(SimFaults, RejectsWithAMessageNamingTheProblem) {
    struct Case {
        const char* text;
        const char* inMessage;
    };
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
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseSimFaults(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.inMessage), std::string::npos) << c.text << ": " << error;
        EXPECT_EQ(error.rfind("--sim-faults: ", 0), 0u) << error;
    }
}

TEST(FaultInjector, SameSeedSameFatesAtTheAskedRates) {
    const SimFaults faults{0.2, 0.1, 0, 7, 0};
    FaultInjector a(faults), b(faults), other(SimFaults{0.2, 0.1, 0, 8, 0});
    int drops = 0, corrupts = 0, differ = 0;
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

TEST(FaultInjector, UnplugsOnceAfterTheNthReport) {
    FaultInjector f(SimFaults{0, 0, 3, 1, 0});
    EXPECT_FALSE(f.CountDelivered());
    EXPECT_FALSE(f.CountDelivered());
    EXPECT_TRUE(f.CountDelivered());
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(f.CountDelivered());
}

TEST(FaultInjector, CorruptedReportFailsItsSum) {
    korvel::HidReport r{};
    const uint8_t payload[] = {0x04, 1, 2, 3};
    korvel::FrameReport(r, payload, 4);
    ASSERT_TRUE(korvel::ReportChecksumOk(r));
    CorruptSum(r);
    EXPECT_FALSE(korvel::ReportChecksumOk(r));
}
