/*
 * Runs a phase machine over a firmware update. OnStarted or OnLoaderAnswered begins it, Tick
 * advances it on the host timer, and OnDeviceRemoved reacts when the device leaves. Starting waits
 * for the boot loader to appear. Transferring treats a change in st.firmwareAnswers as proof that
 * the loader is still asking. Finished waits for a removal, then for a normal processor that is
 * read whole. Every path that gives up drops the image from the shared LinkState.
 */
#include "core/firmware/firmware_watch.h"

#include "core/firmware/firmware_transfer.h"
#include "core/sync/link_state.h"

namespace korvel {

namespace {

// Both images, the group block and the names of a read that began after the restart.
bool ReadAgain(const LinkState& st) {
    // timer4Running is required too: the timeout path shows a read alone does not restore
    // parameter writes.
    return st.readChannelDone && st.readSystemDone && st.readGroupDone && st.presetNamesComplete &&
           st.timer4Running;
}

}  // namespace

void FirmwareWatch::OnStarted(int64_t nowMs) {
    phase_ = Phase::Starting;
    sinceMs_ = nowMs;
}

void FirmwareWatch::OnLoaderAnswered(int64_t nowMs) {
    phase_ = Phase::Transferring;
    sinceMs_ = nowMs;
    answersSeen_ = -1;  // whatever the counter holds, the next tick counts as a move
}

void FirmwareWatch::EnterTransfer(int64_t nowMs, const LinkState& st) {
    phase_ = Phase::Transferring;
    sinceMs_ = nowMs;
    // Only answers after this point count as progress, whatever count the transfer before left
    // behind.
    answersSeen_ = st.firmwareAnswers;
}

FirmwareWatch::Event FirmwareWatch::Abandon(LinkState& st) {
    phase_ = Phase::Idle;
    DropFirmwareImage(st);
    st.firmwareAbandoned = true;
    return Event::Abandoned;
}

FirmwareWatch::Event FirmwareWatch::OnDeviceRemoved(LinkState& st) {
    switch (phase_) {
        case Phase::Transferring:
            // Losing the device before the loader took the image ends the transfer as abandoned.
            if (!st.firmwareDone)
                return Abandon(st);
            phase_ = Phase::Finished;
            // The loader restarting itself after the finish counts as the removal Finished waits
            // for.
            sawRemoval_ = true;
            return Event::Installed;
        case Phase::Finished:
            sawRemoval_ = true;
            return Event::None;
        case Phase::Starting:  // the processor restarts into its loader
        case Phase::Idle:
            return Event::None;
    }
    return Event::None;
}

FirmwareWatch::Event FirmwareWatch::Tick(int64_t nowMs, LinkState& st, bool connected,
                                         bool loaderDevice) {
    switch (phase_) {
        case Phase::Idle:
            return Event::None;
        case Phase::Starting:
            if (connected && loaderDevice) {
                EnterTransfer(nowMs, st);
                return Event::InLoader;
            }
            // Started at 1000 ms, the update is called off at the first tick after 16000 ms.
            if (nowMs - sinceMs_ > kStartTimeoutMs) {
                phase_ = Phase::Idle;
                DropFirmwareImage(st);
                st.restartExpected = false;
                // A processor that stayed gets its parameter writes back.
                st.timer4Running = connected && st.readChannelDone && st.readSystemDone;
                return Event::NotStarted;
            }
            return Event::None;
        case Phase::Transferring:
            // Done is tested before the connection, so a loader that finished and then left
            // reports Installed, not Abandoned.
            if (st.firmwareDone) {
                phase_ = Phase::Finished;
                // Cleared so that the loader device still open after the finish cannot end the
                // Finished phase. A removal must come first.
                sawRemoval_ = false;
                return Event::Installed;
            }
            if (!connected)
                return Abandon(st);
            if (st.firmwareAnswers != answersSeen_) {
                answersSeen_ = st.firmwareAnswers;
                sinceMs_ = nowMs;
            } else if (nowMs - sinceMs_ > kLoaderSilenceMs) {
                return Abandon(st);
            }
            return Event::None;
        case Phase::Finished:
            if (sawRemoval_ && connected && !loaderDevice && ReadAgain(st)) {
                phase_ = Phase::Idle;
                return Event::BackNormal;
            }
            return Event::None;
    }
    return Event::None;
}

}  // namespace korvel
