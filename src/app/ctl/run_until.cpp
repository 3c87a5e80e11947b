/*
 * Runs a local event loop in which a 5 ms timer polls done() and, when given, moved(), ending on
 * success or once the clock passes the timeout.
 */
#include "app/ctl/run_until.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace korvel {

namespace {
constexpr int kCheckMs = 5;
}

bool RunUntil(double timeoutSeconds, const std::function<bool()>& done,
              const std::function<bool()>& moved) {
    QEventLoop loop;
    QTimer check;
    QElapsedTimer clock;
    clock.start();
    bool ok = false;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done()) {
            ok = true;
            loop.quit();
            return;
        }
        if (moved && moved())
            clock.restart();
        // The clock counts milliseconds, so a timeout of 2.5 ends the loop after 2500 ms without
        // done() or moved().
        if (clock.elapsed() > timeoutSeconds * 1000)
            loop.quit();
    });
    check.start(kCheckMs);
    loop.exec();
    return ok;
}

}  // namespace korvel
