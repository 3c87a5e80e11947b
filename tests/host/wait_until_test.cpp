// The one wait of the jobs and of korvelctl: until something holds, the deadline, and a wait
// for a stall that every step of progress starts again.

#include "host/wait_until.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

// Done at the given check; the first check is the one before the event loop runs.
struct CountedChecks {
    int doneAt;
    int checks = 0;
    bool operator()() { return ++checks >= doneAt; }
};

TEST(WaitUntil, EndsWhenDoneHoldsOrTheDeadlinePasses) {
    CountedChecks already{1};
    EXPECT_TRUE(WaitUntil(QDeadlineTimer(0), std::ref(already)));
    EXPECT_EQ(already.checks, 1);

    CountedChecks later{4};
    EXPECT_TRUE(WaitUntil(QDeadlineTimer(QDeadlineTimer::Forever), std::ref(later)));
    EXPECT_EQ(later.checks, 4);

    EXPECT_FALSE(WaitUntil(DeadlineAfter(0.02), [] { return false; }));
}

TEST(WaitUntil, ProgressStartsTheTimeAgainAndAStallEndsIt) {
    // Far more checks than fit into the time: only the progress at every check keeps it going.
    CountedChecks moving{60};
    EXPECT_TRUE(WaitUntil(DeadlineAfter(0.02), std::ref(moving), [] { return true; }));
    EXPECT_EQ(moving.checks, 60);

    int steps = 0;
    EXPECT_FALSE(WaitUntil(
        DeadlineAfter(0.02), [] { return false; }, [&steps] { return ++steps <= 3; }));
    EXPECT_GT(steps, 3);
}

}  // namespace
}  // namespace korvel
