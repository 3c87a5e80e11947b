/*
 * Polls a condition from a QTimer inside a local QEventLoop, so the thread's other events keep
 * arriving while a job waits.
 */
#include "host/wait_until.h"

#include <QEventLoop>
#include <QTimer>

#include <cmath>

namespace korvel {

namespace {
constexpr int kCheckMs = 5;
}  // namespace

QDeadlineTimer DeadlineAfter(double seconds) {
    // The time is rounded up, so 0.0015 s becomes 2 ms and never 1 ms.
    return QDeadlineTimer(static_cast<qint64>(std::ceil(seconds * 1000)));
}

bool WaitUntil(const QDeadlineTimer& deadline, const std::function<bool()>& done,
               const std::function<bool()>& moved) {
    // The condition is checked before any loop runs, so a condition that already holds returns
    // true even when the deadline has passed.
    if (done())
        return true;
    // stallMs is the time left at the start. For example, with a 10 s deadline and moved true at 9
    // s, the wait can last until 19 s.
    const qint64 stallMs = deadline.remainingTime();
    QDeadlineTimer current = deadline;
    QEventLoop loop;
    QTimer check;
    bool ok = false;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done()) {
            ok = true;
            loop.quit();
            return;
        }
        if (moved && moved())
            current.setRemainingTime(stallMs);
        if (current.hasExpired())
            loop.quit();
    });
    check.start(kCheckMs);
    loop.exec();
    return ok;
}

}  // namespace korvel
