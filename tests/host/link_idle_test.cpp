// The link threads sleep while a connected processor has nothing to say: over one idle second
// after the whole read they wake only for the device-information polls and their replies.

#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "sim_rig.h"

namespace korvel::test {
namespace {

struct ThreadSwitches {
    int threads = 0;
    long switches = 0;
};

// Context switches (each one a wake-up of a thread that slept, or a preemption) of this
// process's link threads, found by their names.
ThreadSwitches LinkThreadSwitches() {
    ThreadSwitches out;
    DIR* dir = opendir("/proc/self/task");
    if (dir == nullptr)
        return out;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream status(std::string("/proc/self/task/") + entry->d_name + "/status");
        std::string line;
        bool link = false;
        long switches = 0;
        while (std::getline(status, line)) {
            if (line.rfind("Name:", 0) == 0)
                link = line.find("link-") != std::string::npos;
            else if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
                     line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                switches += std::stol(line.substr(line.find(':') + 1));
        }
        if (link) {
            ++out.threads;
            out.switches += switches;
        }
    }
    closedir(dir);
    return out;
}

TEST(LinkIdle, LinkThreadsWakeAtMostSixtyTimesInAnIdleSecond) {
    Rig rig("R12");
    ASSERT_TRUE(Pump([&] { return rig.ReadComplete(); }));
    PumpFor(300);  // the tail of the read (names) settles

    const ThreadSwitches before = LinkThreadSwitches();
    const long writtenBefore = rig.host->reportsWritten();
    PumpFor(1000);
    const ThreadSwitches after = LinkThreadSwitches();

    ASSERT_EQ(before.threads, 4) << "the pump, reader, dispatcher and discovery threads";
    ASSERT_EQ(after.threads, 4);
    // The link stayed alive: the device-information polls went out meanwhile.
    EXPECT_GE(rig.host->reportsWritten() - writtenBefore, 2);
    const long woke = after.switches - before.switches;
    std::printf("the link threads woke %ld times in the idle second\n", woke);
    EXPECT_LE(woke, 60);
}

}  // namespace
}  // namespace korvel::test
