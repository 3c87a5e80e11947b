/*
 * Builds the results the preset jobs return and provides the waits they share. Each wait runs the
 * event loop through WaitUntil until a condition holds, the deadline passes, or a RemovalWatch has
 * seen the processor go. A RemovalWatch notes only removals after it is constructed, so it must
 * exist before the request whose answer is awaited.
 */
#include "host/presets/job_support.h"

#include "host/console_host.h"
#include "host/wait_until.h"

namespace korvel::jobs {

PresetJobResult Result(PresetJobResult::Status status, const QString& message) {
    PresetJobResult r;
    r.status = status;
    r.message = message;
    return r;
}

PresetJobResult Refused(const QString& message) {
    return Result(PresetJobResult::Status::Refused, message);
}

PresetJobResult NoAnswer(const QString& message) {
    return Result(PresetJobResult::Status::NoAnswer, message);
}

RemovalWatch::RemovalWatch(ConsoleHost& host) {
    // The connection lasts as long as the watch. Once set, removed_ is never cleared.
    connect(&host, &ConsoleHost::deviceRemoved, this, [this] { removed_ = true; });
}

PresetJobResult WaitForWholeRead(ConsoleHost& host, const QDeadlineTimer& deadline) {
    const LinkState& st = host.state();
    // connected() is part of each check, so a whole read from a processor that has since gone away
    // does not count.
    if (WaitUntil(deadline, [&] { return host.connected() && WholeReadDone(st); }))
        return {};
    if (!host.connected())
        return NoAnswer("no processor was found");
    // infoReceived tells a processor that answered but never finished the read apart from one that
    // never answered at all.
    return NoAnswer(st.infoReceived ? "the processor did not complete the read"
                                    : "the processor did not answer");
}

bool WaitForReadBack(ConsoleHost& host, const RemovalWatch& watch, const QDeadlineTimer& deadline) {
    const LinkState& st = host.state();
    return WaitUntil(deadline,
                     [&] {
                         return watch.removed() || (st.readChannelDone && st.readSystemDone &&
                                                    st.readGroupDone && st.timer4Running);
                     }) &&
           !watch.removed();
}

bool WaitForWrites(ConsoleHost& host, const RemovalWatch& watch, const QDeadlineTimer& deadline) {
    host.ResetQuietTicks();
    return WaitUntil(deadline,
                     [&] {
                         return watch.removed() ||
                                (host.quietSyncTicks() >= 1 && host.TransmitIdle());
                     }) &&
           !watch.removed();
}

}  // namespace korvel::jobs
