/*
 * Drives the synchronisation timers through the console fixture and checks each payload they send
 * and each state flag they change. Timer1 polls for device info until an answer arrives, then
 * starts the read of the current settings once per connection. Timer5 repeats that read while no
 * chunk comes in and finally gives up. A preset load and a found boot loader are checked for what
 * they send and which flags they change.
 */
#include <gtest/gtest.h>

#include "console_fixture.h"
#include "core/protocol/protocol_codes.h"

using namespace korvel;
using korvel::test::ConsoleFixture;

// Three requests in 90 ticks means one each time the poll counter wraps, on ticks 1, 31 and 61,
// which puts the next one on tick 91.
TEST_F(ConsoleFixture, Timer1PollsEvery300msAndStartsTheReadOnce) {
    int infoRequests = 0;
    for (int tick = 0; tick < 90; ++tick) {
        core->sync.Timer1Tick();
        for (const auto& p : Sent()) {
            EXPECT_EQ(p, (Payload{Code(Command::DeviceInfo), kDeviceInfoKind}));
            ++infoRequests;
        }
    }
    EXPECT_EQ(infoRequests, 3);
    Feed(test::DeviceInfo('0', 'G', 'B', "201007"));
    core->sync.Timer1Tick();  // tick 91: poll counter back at 0, so a poll goes out too
    EXPECT_EQ(Sent(), (std::vector<Payload>{{Code(Command::DeviceInfo), kDeviceInfoKind},
                                            {Code(Command::Read), 99, kReadCurrent}}));
    EXPECT_EQ(state().readState, kReadStateReading);
    EXPECT_TRUE(state().timer5Running);
    // A further tick neither polls nor sends a second read, because the read state already shows
    // reading.
    core->sync.Timer1Tick();
    EXPECT_TRUE(Sent().empty()) << "the read starts once per connection";
}

TEST_F(ConsoleFixture, DisconnectedTimer1ForgetsTheConnection) {
    Connect('0', 'G', 'B', "201007");
    core->tx.connected = false;
    core->sync.Timer1Tick();
    EXPECT_FALSE(state().infoReceived);
    EXPECT_EQ(state().readState, kReadStateIdle);
    EXPECT_EQ(state().pollCounter, 0);
}

// Retries go out on ticks 10, 20 and 30; on tick 41 the timer stops and failureCountdown goes back
// to its start value.
TEST_F(ConsoleFixture, Timer5AsksAgainAtOneTwoThreeSecondsAndGivesUpAfterFour) {
    Connect('0', 'G', 'B', "201007");
    std::vector<int> resentAt;
    for (int tick = 1; tick <= 45 && state().timer5Running; ++tick) {
        core->sync.Timer5Tick();
        for (const auto& p : Sent()) {
            EXPECT_EQ(p, (Payload{Code(Command::Read), 99, kReadCurrent}));
            resentAt.push_back(tick);
        }
        if (!state().timer5Running) {
            EXPECT_EQ(tick, 41);
        }
    }
    EXPECT_EQ(resentAt, (std::vector<int>{10, 20, 30}));
    EXPECT_FALSE(state().timer5Running);
    EXPECT_EQ(state().failureCountdown, kFailureCountdownStart);
}

// Eighteen ticks in all would pass the retry on tick 10, so an empty Sent() shows that the chunk
// in the middle restarted the count.
TEST_F(ConsoleFixture, AChunkResetsTheRetryCount) {
    Connect('0', 'G', 'B', "201007");
    for (int i = 0; i < 9; ++i)
        core->sync.Timer5Tick();
    Feed({Code(Reply::ChannelChunk), 0});
    for (int i = 0; i < 9; ++i)
        core->sync.Timer5Tick();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ConsoleFixture, PresetLoadStopsWritesAndReadsThePreset) {
    Connect('0', 'G', 'B', "201007");
    state().timer4Running = true;
    state().namesRequestSent = true;
    core->sync.RequestPresetLoad(3);
    EXPECT_FALSE(state().timer4Running);
    EXPECT_EQ(Sent(), (std::vector<Payload>{{Code(Command::Read), 99, 3}}));
    EXPECT_TRUE(state().namesRequestSent) << "a preset load does not ask for the names again";
}

// The bootLoader flag is set even while the answer is held back for lack of a firmware image.
TEST_F(ConsoleFixture, BootLoaderIsAnsweredOnlyWithAFirmwareImage) {
    core->tx.connected = true;
    EXPECT_FALSE(core->sync.OnBootLoaderFound());
    EXPECT_TRUE(core->tx.bootLoader);
    EXPECT_TRUE(Sent().empty());
    state().firmwareImage = {1, 2, 3};
    EXPECT_TRUE(core->sync.OnBootLoaderFound());
    EXPECT_EQ(Sent(), (std::vector<Payload>{{Code(Command::LoaderAcknowledge)}}));
}
