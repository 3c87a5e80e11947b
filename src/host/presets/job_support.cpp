#include "host/presets/job_support.h"

#include <QEventLoop>
#include <QTimer>

#include "host/console_host.h"

namespace korvel::jobs {

namespace {
constexpr int kCheckMs = 5;
}

bool WaitFor(const QDeadlineTimer& deadline, const std::function<bool()>& done) {
    if (done())
        return true;
    QEventLoop loop;
    QTimer check;
    bool ok = false;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done()) {
            ok = true;
            loop.quit();
        } else if (deadline.hasExpired()) {
            loop.quit();
        }
    });
    check.start(kCheckMs);
    loop.exec();
    return ok;
}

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
    connect(&host, &ConsoleHost::deviceRemoved, this, [this] { removed_ = true; });
}

PresetJobResult WaitForWholeRead(ConsoleHost& host, const QDeadlineTimer& deadline) {
    const LinkState& st = host.state();
    if (WaitFor(deadline, [&] { return host.connected() && WholeReadDone(st); }))
        return {};
    if (!host.connected())
        return NoAnswer("no processor was found");
    return NoAnswer(st.infoReceived ? "the processor did not complete the read"
                                    : "the processor did not answer");
}

bool WaitForReadBack(ConsoleHost& host, const RemovalWatch& watch, const QDeadlineTimer& deadline) {
    const LinkState& st = host.state();
    return WaitFor(deadline,
                   [&] {
                       return watch.removed() || (st.readChannelDone && st.readSystemDone &&
                                                  st.readGroupDone && st.timer4Running);
                   }) &&
           !watch.removed();
}

bool WaitForWrites(ConsoleHost& host, const RemovalWatch& watch, const QDeadlineTimer& deadline) {
    host.ResetQuietTicks();
    return WaitFor(deadline,
                   [&] {
                       return watch.removed() ||
                              (host.quietSyncTicks() >= 1 && host.TransmitIdle());
                   }) &&
           !watch.removed();
}

}  // namespace korvel::jobs
