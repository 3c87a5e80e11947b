// The watch over a firmware update: the processor must reach its boot loader, the loader must
// keep the transfer moving, and the update ends when the new firmware was read again.

#include <gtest/gtest.h>

#include "core/firmware/firmware_transfer.h"
#include "core/firmware/firmware_watch.h"
#include "core/sync/link_state.h"

using namespace korvel;
using Event = FirmwareWatch::Event;
using Phase = FirmwareWatch::Phase;

namespace {

// The fixture loads an image and marks the channel and system reads as done. Tick passes the time
// in milliseconds, whether a processor is connected, and whether that processor is its boot
// loader.
class Watch : public ::testing::Test {
  protected:
    void SetUp() override {
        LoadFirmwareImage(st, "system_RA7.img", std::vector<uint8_t>(200, 1));
        st.readChannelDone = st.readSystemDone = true;
    }
    Event Tick(int64_t ms, bool connected = true, bool loader = true) {
        return watch.Tick(ms, st, connected, loader);
    }
    // Started at 0 ms, in the loader at 600 ms.
    void InLoader() {
        // The processor is still gone at 300 ms; finding the loader at 600 ms gives InLoader.
        watch.OnStarted(0);
        ASSERT_EQ(Tick(300, false, false), Event::None);
        ASSERT_EQ(Tick(600), Event::InLoader);
    }

    FirmwareWatch watch;
    LinkState st;
};

}  // namespace

TEST_F(Watch, ALoaderThatKeepsAskingIsNeverAbandoned) {
    InLoader();
    // firmwareAnswers grows before every tick, which counts as movement and restarts the silence
    // timing.
    for (int64_t t = 1000; t < 30000; t += 1000) {
        ++st.firmwareAnswers;
        ASSERT_EQ(Tick(t), Event::None) << t;
    }
    st.firmwareDone = true;
    // firmwareDone turns the next tick into Installed.
    EXPECT_EQ(Tick(30050), Event::Installed);
    EXPECT_EQ(watch.phase(), Phase::Finished);
}

TEST_F(Watch, FiveSilentSecondsAbandonTheTransferAndDropTheImage) {
    InLoader();
    // The answer count changes once, and the tick at 2000 ms sees it; the silence is timed from
    // that tick.
    ++st.firmwareAnswers;
    EXPECT_EQ(Tick(2000), Event::None);
    // 7000 ms is exactly 5000 ms after the last movement and still passes; 50 ms later the
    // transfer is abandoned.
    EXPECT_EQ(Tick(7000), Event::None);
    EXPECT_EQ(Tick(7050), Event::Abandoned);
    EXPECT_TRUE(st.firmwareImage.empty());
    EXPECT_TRUE(st.firmwareAbandoned);
    EXPECT_EQ(watch.phase(), Phase::Idle);
}

TEST_F(Watch, ALoaderLeavingTheBusMidTransferAbandonsIt) {
    InLoader();
    ++st.firmwareAnswers;
    // Once the loader is in and answering, leaving the bus abandons the transfer at once, without
    // waiting for a tick.
    EXPECT_EQ(watch.OnDeviceRemoved(st), Event::Abandoned);
    EXPECT_TRUE(st.firmwareImage.empty()) << "found again, the loader brings the prompt back";
    EXPECT_TRUE(st.firmwareAbandoned);
}

TEST_F(Watch, TheRestartIntoTheLoaderIsNoRemovalToFear) {
    watch.OnStarted(0);
    // Right after the start, the processor leaving is the expected restart, so the phase and the
    // image stay.
    EXPECT_EQ(watch.OnDeviceRemoved(st), Event::None);
    EXPECT_EQ(watch.phase(), Phase::Starting);
    EXPECT_FALSE(st.firmwareImage.empty());
}

TEST_F(Watch, AProcessorThatNeverEntersItsLoaderCallsTheUpdateOff) {
    watch.OnStarted(0);
    st.timer4Running = false;
    st.restartExpected = true;
    // Without reaching the loader, the update still passes at 15000 ms after the start. At 15050
    // ms it is called off, the image is dropped and timer4 is restarted.
    EXPECT_EQ(Tick(15000, true, false), Event::None);
    EXPECT_EQ(Tick(15050, true, false), Event::NotStarted);
    EXPECT_TRUE(st.firmwareImage.empty());
    EXPECT_FALSE(st.restartExpected);
    EXPECT_TRUE(st.timer4Running) << "the processor that stayed gets its writes back";
}

TEST_F(Watch, TheUpdateEndsWhenTheNewFirmwareWasReadWhole) {
    InLoader();
    st.firmwareDone = true;
    ASSERT_EQ(Tick(1000), Event::Installed);
    // Still the old read's flags: the processor has not even left yet.
    st.readGroupDone = st.presetNamesComplete = st.timer4Running = true;
    EXPECT_EQ(Tick(1100, true, false), Event::None);
    EXPECT_EQ(watch.OnDeviceRemoved(st), Event::None);
    st.presetNamesComplete = st.timer4Running = false;  // as the removal leaves them
    // After the flags are cleared, a tick without them is still waiting.
    EXPECT_EQ(Tick(1700, true, false), Event::None);
    st.presetNamesComplete = st.timer4Running = true;  // the new read is in
    // Flags set again after the removal mean the new read is complete.
    EXPECT_EQ(Tick(2500, true, false), Event::BackNormal);
    EXPECT_EQ(watch.phase(), Phase::Idle);
}

TEST_F(Watch, ThePromptsChoiceIsWatchedFromItsAnswer) {
    // The prompt's answer at 0 ms starts the silence timing. No request ever comes, so 9100 ms is
    // past the limit while 4000 ms is not.
    watch.OnLoaderAnswered(0);
    EXPECT_EQ(Tick(4000), Event::None);
    EXPECT_EQ(Tick(9100), Event::Abandoned) << "the loader never asked";
}
